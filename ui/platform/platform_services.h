#pragma once

#include "core/settings/settings_store.h"
#include "ui/platform/time_text.h"

#include <memory>
#include <QColor>
#include <QLocale>

namespace quill
{

// The services of the desktop the program runs on, each implemented once per
// platform (platform_services_windows.cpp, platform_services_unix.cpp).

// The user's own settings store: the registry key Visual Basic programs use
// on Windows, INI files in the user's configuration folder elsewhere.
std::unique_ptr<SettingsStore> CreateUserSettingsStore();

// The current time of day in the time format of the user's regional
// settings; the locale stands for those settings where the platform has no
// call of its own for them.
std::unique_ptr<TimeText> CreateUserTimeText(const QLocale& locale);

// The ANSI code page the system converts text with, always one of
// KnownCodePages(): the system's own where it has one and its table is built
// in, the locale's otherwise.
int SystemAnsiCodePage(const QLocale& locale);

// The colour of a system colour index (0 to ColourValue::kSystemColourCount - 1)
// on this desktop.
QColor SystemColour(int index);

} // namespace quill

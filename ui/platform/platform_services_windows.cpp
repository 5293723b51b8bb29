#include "core/codepages/code_page_table.h"
#include "ui/platform/locale_code_page.h"
#include "ui/platform/platform_services.h"
#include "ui/platform/registry_settings_store.h"
#include "ui/platform/windows_time_text.h"

#include <algorithm>
#include <windows.h>

namespace quill
{

std::unique_ptr<SettingsStore> CreateUserSettingsStore()
{
    return std::make_unique<RegistrySettingsStore>();
}

std::unique_ptr<TimeText> CreateUserTimeText(const QLocale&)
{
    return std::make_unique<WindowsTimeText>();
}

int SystemAnsiCodePage(const QLocale& locale)
{
    // The system's code page decides, not the user's language: a US-English
    // user on a Russian system converts with 1251.
    const int system = static_cast<int>(GetACP());
    const auto known = KnownCodePages();
    if (std::find(known.begin(), known.end(), system) != known.end())
        return system;
    return AnsiCodePageOf(locale);
}

QColor SystemColour(int index)
{
    const COLORREF colour = GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace quill

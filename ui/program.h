#pragma once

#include "core/code_page_table.h"
#include "ui/main_window.h"
#include "ui/platform/colour_dialog.h"
#include "ui/platform/ini_file_settings_store.h"
#include "ui/platform/time_text.h"
#include "ui/settings_saver.h"

#include <memory>
#include <QLocale>
#include <QString>

namespace quill
{

// How one run of the program is put together. The defaults are what a user's
// run takes; tests, benchmarks and tools replace a part where they need to
// and run the same program otherwise.
struct ProgramOptions {
    QString settingsDirectory = IniFileSettingsStore::DefaultDirectory();
    // The time format, the ANSI code page and the decimal separator.
    QLocale locale = QLocale::system();
    LocaleTimeText::Clock clock = &QTime::currentTime;
    // Null for the toolkit's own colour dialog.
    ColourDialogFactory* colourDialogs = nullptr;
    // How long a save waits for another running copy that holds the store.
    std::chrono::milliseconds settingsPatience = SettingsSaver::kPatience;
};

// The platform services of one run, and the main window on them.
class Program final
{
public:
    explicit Program(ProgramOptions options = {});
    ~Program();

    MainWindow& window() const { return *window_; }
    // A new main window on the same services, as the next run would start.
    MainWindow& restart();
    IniFileSettingsStore& settings() { return settings_; }
    SettingsSaver& saver() { return saver_; }
    const Services& services() const { return services_; }

private:
    IniFileSettingsStore settings_;
    SettingsSaver saver_;
    LocaleTimeText clock_;
    CodePageTable codePage_;
    QtColourDialogFactory toolkitDialogs_;
    Services services_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace quill

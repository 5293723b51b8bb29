#pragma once

#include "core/codepages/code_page_table.h"
#include "ui/alerts.h"
#include "ui/main_window.h"
#include "ui/platform/colour_dialog.h"
#include "ui/platform/time_text.h"
#include "ui/settings_saver.h"
#include "ui/startup_preload.h"
#include "ui/text_view/advance_tables.h"

#include <memory>
#include <QLocale>
#include <QString>

namespace quill
{

class SettingsStore;

// How one run of the program is put together. The defaults are what a user's
// run takes; tests, benchmarks and tools replace a part where they need to
// and run the same program otherwise.
struct ProgramOptions {
    // INI files in this folder; empty for the user's own settings store.
    QString settingsDirectory;
    // The decimal separator, and where the platform has no call of its own
    // for them, the time format and the ANSI code page.
    QLocale locale = QLocale::system();
    // A clock for the locale's time format in place of the user's own time
    // text; null for the user's own.
    LocaleTimeText::Clock clock = nullptr;
    // Null for the desktop's own colour dialog.
    ColourDialogFactory* colourDialogs = nullptr;
    // How long a save waits for another running copy that holds the store.
    std::chrono::milliseconds settingsPatience = SettingsSaver::kPatience;
    // 0 for the system's ANSI code page.
    int codePage = 0;
    // A store of the caller's, which then takes the place of the one above.
    SettingsStore* settings = nullptr;
    // Null for the toolkit's message boxes.
    Alerts* alerts = nullptr;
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
    SettingsStore& settings() { return *settings_; }
    SettingsSaver& saver() { return saver_; }
    const Services& services() const { return services_; }

private:
    // First, so that its reading goes on while everything else is made.
    StartupPreload preload_;
    std::unique_ptr<SettingsStore> ownSettings_;
    SettingsStore* settings_;
    SettingsSaver saver_;
    std::unique_ptr<TimeText> clock_;
    CodePageTable codePage_;
    std::unique_ptr<ColourDialogFactory> desktopDialogs_;
    MessageBoxAlerts toolkitAlerts_;
    // Outlives the windows and their text boxes.
    AdvanceTables advances_;
    Services services_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace quill

/*
 * Builds the services a main window runs on, using those the options supply and creating the
 * others. The constructor gathers them in services_ and then calls restart(). Each restart makes a
 * new window from that same set.
 */
#include "ui/program.h"

#include "ui/platform/ini_file_settings_store.h"
#include "ui/platform/platform_services.h"

namespace quill
{

namespace
{

std::unique_ptr<SettingsStore> CreateSettings(const ProgramOptions& options)
{
    const QString& directory = options.settingsDirectory;
    // The caller's store wins over a directory; null leaves the program owning none.
    if (options.settings)
        return nullptr;
    if (directory.isEmpty())
        return CreateUserSettingsStore();
    return std::make_unique<IniFileSettingsStore>(directory);
}

std::unique_ptr<TimeText> CreateClock(const ProgramOptions& options)
{
    // CreateUserTimeText takes no clock, so a given one needs the locale's formatter.
    if (options.clock)
        return std::make_unique<LocaleTimeText>(options.locale, options.clock);
    return CreateUserTimeText(options.locale);
}

} // namespace

Program::Program(ProgramOptions options)
    : ownSettings_(CreateSettings(options)),
      settings_(options.settings ? options.settings : ownSettings_.get()),
      saver_(*settings_, options.settingsPatience), clock_(CreateClock(options)),
      codePage_(options.codePage ? options.codePage : SystemAnsiCodePage(options.locale)),
      desktopDialogs_(options.colourDialogs ? nullptr : CreateDesktopColourDialogs()),
      services_{saver_.store(),
                saver_,
                *clock_,
                codePage_,
                options.locale.decimalPoint().front().unicode(),
                options.colourDialogs ? *options.colourDialogs : *desktopDialogs_,
                advances_,
                options.alerts ? *options.alerts : toolkitAlerts_}
{
    restart();
}

Program::~Program() = default;

MainWindow& Program::restart()
{
    // The old window goes first: assignment alone would build its successor while it still exists.
    // References to it end here.
    window_.reset();
    window_ = std::make_unique<MainWindow>(services_);
    return *window_;
}

} // namespace quill

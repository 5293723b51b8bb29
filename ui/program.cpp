#include "ui/program.h"

#include "ui/platform/locale_code_page.h"

namespace quill
{

Program::Program(ProgramOptions options)
    : settings_(options.settingsDirectory), saver_(settings_, options.settingsPatience),
      clock_(options.locale, std::move(options.clock)), codePage_(AnsiCodePageOf(options.locale)),
      services_{settings_,
                saver_,
                clock_,
                codePage_,
                options.locale.decimalPoint().front().unicode(),
                options.colourDialogs ? *options.colourDialogs : toolkitDialogs_}
{
    restart();
}

Program::~Program() = default;

MainWindow& Program::restart()
{
    window_.reset();
    window_ = std::make_unique<MainWindow>(services_);
    return *window_;
}

} // namespace quill

#include "main_window.h"
#include "platform/iconv_ansi_code_page.h"
#include "platform/ini_file_settings_store.h"
#include "platform/time_text.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quill::IniFileSettingsStore settings(quill::IniFileSettingsStore::DefaultDirectory());
    quill::LocaleTimeText clock;
    quill::IconvAnsiCodePage codePage(quill::AnsiCodePageName(QLocale::system()));
    quill::MainWindow window({settings, clock, codePage});
    window.show();
    return app.exec();
}

#include "main_window.h"
#include "platform/colour_dialog.h"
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
    const char16_t decimalSeparator = QLocale::system().decimalPoint().front().unicode();
    quill::QtColourDialogFactory colourDialogs;
    quill::MainWindow window({settings, clock, codePage, decimalSeparator, colourDialogs});
    window.show();
    return app.exec();
}

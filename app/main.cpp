#include "code_page_table.h"
#include "main_window.h"
#include "platform/colour_dialog.h"
#include "platform/ini_file_settings_store.h"
#include "platform/locale_code_page.h"
#include "platform/time_text.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quill::IniFileSettingsStore settings(quill::IniFileSettingsStore::DefaultDirectory());
    quill::LocaleTimeText clock;
    quill::CodePageTable codePage(quill::AnsiCodePageOf(QLocale::system()));
    const char16_t decimalSeparator = QLocale::system().decimalPoint().front().unicode();
    quill::QtColourDialogFactory colourDialogs;
    quill::MainWindow window({settings, clock, codePage, decimalSeparator, colourDialogs});
    window.show();
    return app.exec();
}

// Saves one key again and again, for the settings tests that need another
// process writing: settings_writer DIR KEY DIGIT LENGTH COUNT saves a value of
// LENGTH times DIGIT under S1/KEY, COUNT times.
#include "platform/ini_file_settings_store.h"
#include "qt_text.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 6)
        return 2;
    quill::IniFileSettingsStore store(QString::fromLocal8Bit(argv[1]));
    const quill::Text key = quill::ToText(QString::fromLocal8Bit(argv[2]));
    const quill::Text value(static_cast<std::size_t>(std::atoi(argv[4])),
                            static_cast<char16_t>(argv[3][0]));
    const int count = std::atoi(argv[5]);
    for (int i = 0; i < count; ++i)
        store.Save(u"QuillApp", u"S1", key, value);
    return 0;
}

// Saves one key again and again, for the settings tests that need another
// process writing:
//
//   settings_writer DIR KEY COUNT [--section S1] [--length N]
//                   [--file-size-limit BYTES] [--hold]
//
// Save i (from 1 to COUNT) stores the number i, padded with zeros to LENGTH
// digits, under QuillApp/SECTION/KEY. After each save that succeeds it prints
// "saved i". With --file-size-limit no file may grow past BYTES, with SIGXFSZ
// ignored, so that writes beyond fail with EFBIG as on a full disk. With
// --hold it prints "written i" once the new file is written and not yet in
// place, and waits for a line on its input before it goes on.
//
// Exit code: 0 when every save succeeded, 1 when one failed, 2 for wrong use,
// 3 when its input ended while it held a save.
#include "ui/platform/ini_file_settings_store.h"
#include "ui/qt_text.h"
#include "ui/settings_saver.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <sys/resource.h>

namespace
{

bool LimitFileSize(qulonglong bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

void Say(const char* what, int save)
{
    std::printf("%s %d\n", what, save);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption section(QStringLiteral("section"), {}, QStringLiteral("name"),
                                     QStringLiteral("S1"));
    const QCommandLineOption length(QStringLiteral("length"), {}, QStringLiteral("digits"),
                                    QStringLiteral("1"));
    const QCommandLineOption fileSizeLimit(QStringLiteral("file-size-limit"), {},
                                           QStringLiteral("bytes"));
    const QCommandLineOption hold(QStringLiteral("hold"));
    parser.addOptions({section, length, fileSizeLimit, hold});
    parser.addPositionalArgument(QStringLiteral("dir"), {});
    parser.addPositionalArgument(QStringLiteral("key"), {});
    parser.addPositionalArgument(QStringLiteral("count"), {});
    if (!parser.parse(app.arguments()) || parser.positionalArguments().size() != 3)
        return 2;

    const QStringList arguments = parser.positionalArguments();
    bool countOk = false;
    bool lengthOk = false;
    const int count = arguments[2].toInt(&countOk);
    const int digits = parser.value(length).toInt(&lengthOk);
    if (!countOk || !lengthOk)
        return 2;
    if (parser.isSet(fileSizeLimit) && !LimitFileSize(parser.value(fileSizeLimit).toULongLong()))
        return 2;

    quill::IniFileSettingsStore store(arguments[0]);
    int save = 0;
    if (parser.isSet(hold)) {
        store.setBeforeCommit([&save](const quill::SettingsChange&) {
            Say("written", save);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin))
                std::exit(3);
        });
    }
    const quill::Text sectionName = quill::ToText(parser.value(section));
    const quill::Text key = quill::ToText(arguments[1]);
    bool allSaved = true;
    for (save = 1; save <= count; ++save) {
        const QString value = QString::number(save).rightJustified(digits, QLatin1Char('0'));
        const quill::SettingsChange change{u"QuillApp", sectionName, {{key, quill::ToText(value)}}};
        if (store.Save(change, quill::SettingsSaver::kPatience).saved())
            Say("saved", save);
        else
            allSaved = false;
    }
    return allSaved ? 0 : 1;
}

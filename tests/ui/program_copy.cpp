// A running copy of the program, for the settings tests that need two at
// once: the real main window and Colours window on a settings folder, with
// colour dialogs that confirm what they are told, driven by lines on its input:
//
//   program_copy DIR [--patience MS] [--hold] [--log FILE]
//
//   colours                       File > Colors: opens the Colours window
//   pick text|background NUMBER   clicks that swatch and confirms the colour
//   close                         closes the Colours window
//   exit                          File > Exit
//   commit                        the session manager's request to save
//   quit                          the end of the session: Qt's request to quit,
//                                 as the X session manager's order to die and
//                                 Windows' WM_ENDSESSION make it
//
// Each command is answered with "ok COMMAND" once done; exit and quit with "ended"
// once the program has ended. For every save that writes the file it prints
// "saved N" (N counting the writes from 1), and "failed" with the line the
// program wrote to standard error for a save that failed or was given up.
// With --hold, every write stops once the new file is written and not yet in
// place: it prints "written N" and stays there until the copy is killed. With --log,
// every write appends "PID N SECTION KEY=VALUE..." to FILE while it holds the
// lock, just before the new file takes the old one's place, so the lines are
// in the order in which the files were put in place.
//
// Exit code: 0 when the program ended, 2 for wrong use, 3 when the input
// ended first.
#include "test_support.h"
#include "ui/colours/colours_window.h"
#include "ui/qt_text.h"
#include "ui/session_end.h"
#include "ui/swatch.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <string>
#include <thread>
#include <unistd.h>

using namespace quill;

namespace
{

void Say(const QString& line)
{
    std::fputs(qUtf8Printable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The lines of the standard input, read as they come.
class Input final
{
public:
    // The next whole line already read, if any.
    bool take(std::string& line)
    {
        const std::size_t end = buffer_.find('\n');
        if (end == std::string::npos)
            return false;
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
    }
    // Reads what is there; false at the end of the input.
    bool read()
    {
        char bytes[4096];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0)
            return false;
        buffer_.append(bytes, static_cast<std::size_t>(got));
        return true;
    }

private:
    std::string buffer_;
};

class Copy final
{
public:
    Copy(const QString& directory, std::chrono::milliseconds patience)
        : program_({directory, QLocale(QLocale::English, QLocale::UnitedStates),
                    [] { return QTime(14, 5, 9); }, &dialogs_, patience})
    {
        QObject::connect(&program_.saver(), &SettingsSaver::failed,
                         [this](const SettingsChange&, const QString& line) {
                             reported_ = writes_;
                             Say(QStringLiteral("failed ") + line);
                         });
        QObject::connect(&program_.saver(), &SettingsSaver::saved, [this](const SettingsChange&) {
            if (writes_ > reported_)
                Say(QStringLiteral("saved %1").arg(reported_ = writes_));
        });
        program_.window().show();
    }

    void hookWrites(bool hold, int log)
    {
        // The copy's program is given a folder, so its store is INI files.
        static_cast<IniFileSettingsStore&>(program_.settings())
            .setBeforeCommit([this, hold, log](const SettingsChange& written) {
                ++writes_;
                if (log >= 0) {
                    QString line = QStringLiteral("%1 %2 %3")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(writes_.load())
                                       .arg(ToQString(written.section));
                    for (const SettingsValue& value : written.values)
                        line += QStringLiteral(" %1=%2").arg(ToQString(value.key),
                                                             ToQString(value.text));
                    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
                    // One write of the whole line, appended: lines never mix.
                    if (::write(log, bytes.constData(), static_cast<std::size_t>(bytes.size())) !=
                        bytes.size())
                        std::exit(4);
                }
                if (hold) {
                    // The saver's thread stops here; the windows go on.
                    Say(QStringLiteral("written %1").arg(writes_.load()));
                    for (;;)
                        std::this_thread::sleep_for(std::chrono::hours(1));
                }
            });
    }

    // Runs every whole line that has come in.
    void run()
    {
        // Without its driver the copy has nothing more to do.
        if (!input_.read())
            QCoreApplication::exit(3);
        std::string line;
        while (input_.take(line))
            command(QString::fromStdString(line));
    }

    void listen()
    {
        // A signal or the session manager ends the copy as they end the program.
        sessionEnd_ = new SessionEnd([this] { program_.window().writeSettings(); },
                                     [this] { program_.window().close(); }, &program_.window());
        notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &program_.window());
        QObject::connect(notifier_, &QSocketNotifier::activated, [this] { run(); });
    }

private:
    ColoursWindow* colours() const
    {
        return qobject_cast<ColoursWindow*>(program_.window().toolWindow("mnusave"));
    }

    void command(const QString& line)
    {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        const QString& verb = words.front();
        if (verb == QLatin1String("colours")) {
            program_.window().findChild<QAction*>(QStringLiteral("mnusave"))->trigger();
        } else if (verb == QLatin1String("pick") && words.size() == 3 && colours()) {
            const bool text = words[1] == QLatin1String("text");
            const std::optional<ColourValue> colour = ColourValue::FromText(ToText(words[2]));
            if (!colour) {
                Say(QStringLiteral("bad ") + line);
                return;
            }
            dialogs_.confirm(*colour);
            Click(colours()->swatch(text ? "Picture1" : "Picture2"));
        } else if (verb == QLatin1String("close") && colours()) {
            colours()->close();
        } else if (verb == QLatin1String("commit")) {
            sessionEnd_->commitData();
        } else if (verb == QLatin1String("quit")) {
            Say(QStringLiteral("ok quit"));
            QCoreApplication::quit();
            return;
        } else if (verb == QLatin1String("exit")) {
            Say(QStringLiteral("ok exit"));
            QAction* exit = program_.window().findChild<QAction*>(QStringLiteral("mnuexit"));
            exit->trigger();
            return;
        } else {
            Say(QStringLiteral("bad ") + line);
            return;
        }
        Say(QStringLiteral("ok ") + line);
    }

    ScriptedColourDialogs dialogs_;
    Program program_;
    Input input_;
    QSocketNotifier* notifier_ = nullptr;
    SessionEnd* sessionEnd_ = nullptr;
    // Counted on the saver's thread, in the middle of each write.
    std::atomic<int> writes_ = 0;
    int reported_ = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption patience(QStringLiteral("patience"), {}, QStringLiteral("ms"),
                                      QString::number(SettingsSaver::kPatience.count()));
    const QCommandLineOption hold(QStringLiteral("hold"));
    const QCommandLineOption log(QStringLiteral("log"), {}, QStringLiteral("file"));
    parser.addOptions({patience, hold, log});
    parser.addPositionalArgument(QStringLiteral("dir"), {});
    bool patienceOk = false;
    const int patienceMs =
        parser.parse(app.arguments()) ? parser.value(patience).toInt(&patienceOk) : 0;
    if (!patienceOk || parser.positionalArguments().size() != 1)
        return 2;
    int logFile = -1;
    if (parser.isSet(log)) {
        logFile = ::open(QFile::encodeName(parser.value(log)).constData(),
                         O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (logFile < 0)
            return 2;
    }

    Copy copy(parser.positionalArguments().front(), std::chrono::milliseconds(patienceMs));
    copy.hookWrites(parser.isSet(hold), logFile);
    copy.listen();
    const int code = app.exec();
    Say(QStringLiteral("ended"));
    return code;
}

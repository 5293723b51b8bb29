// The program ended by the system rather than by its own close: a signal or
// the end of the session runs the main window's close handling, so the
// colours are saved and the program ends as after File > Exit; the session
// manager's request to save saves them and the program goes on.
#include "settings_files.h"
#include "ui/platform/ini_file_settings_store.h"
#include "ui/qt_text.h"
#include "ui/session_end.h"

#include <csignal>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quill;

namespace
{

constexpr int kAnswerMs = 30000;
// Colours no default and no earlier save holds.
constexpr const char* kNavy = "8388608"; // &H00800000
constexpr const char* kMaroon = "128";   // &H00000080

QByteArray Stored(const QString& directory, const char* section, const char* key)
{
    return ToQString(IniFileSettingsStore(directory).Read(u"QuillApp",
                                                          ToText(QString::fromLatin1(section)),
                                                          ToText(QString::fromLatin1(key))))
        .toLatin1();
}

// Whether the process has a handler of its own for the signal, and whether
// it ignores it, from the masks Linux shows for it.
bool SignalMask(qint64 pid, const char* field, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(field))
            continue;
        const qulonglong mask = line.mid(qstrlen(field)).trimmed().toULongLong(nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

// The installed program, started as a desktop starts it, on its own
// configuration folder.
class Program final
{
public:
    explicit Program(const QString& config, bool ignoreHangUp = false)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(environment);
        if (ignoreHangUp)
            process_.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        process_.start(QString::fromLocal8Bit(qgetenv("QUILLMARSH")));
    }
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // Waits until the program has its handler for SIGTERM in place.
    bool ready()
    {
        return process_.waitForStarted() &&
               QTest::qWaitFor(
                   [this] { return SignalMask(process_.processId(), "SigCgt:", SIGTERM); },
                   kAnswerMs);
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

} // namespace

class SessionEndTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endSavesThePickedColoursAndEnds_data();
    void endSavesThePickedColoursAndEnds();
    void requestToSaveSavesAndGoesOn();
    void oneCloseForEveryWayOut();
    void watchingAgainAfterAnObjectWent();
    void programSavesOnTermination();
    void signalIgnoredAtStartStaysIgnored();
};

// The programs started here take the signals' dispositions from this
// process: whoever started the test may have had them ignored, as a shell's
// background job ignores SIGINT.
void SessionEndTest::initTestCase()
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::signal(signal, SIG_DFL);
    QVERIFY2(!qEnvironmentVariableIsEmpty("QUILLMARSH"), "QUILLMARSH names the program to run");
}

// A copy of the program with colours picked and the Colours window still
// open, then a signal or the end of the session: the pad's colours are in the
// file, the swatches are not (the window's own close does not run, as at any
// end of the program), and the program ends with 0.
void SessionEndTest::endSavesThePickedColoursAndEnds_data()
{
    QTest::addColumn<int>("signal"); // 0: the session's end, through the copy's input
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("end of the session") << 0;
}

void SessionEndTest::endSavesThePickedColoursAndEnds()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    RunningCopy copy(dir.path());
    QVERIFY(copy.send("colours"));
    QVERIFY(copy.send(QByteArray("pick text ") + kNavy));
    QVERIFY(copy.send(QByteArray("pick background ") + kMaroon));
    QCOMPARE(Stored(dir.path(), "S1", "TxtC"), QByteArray());

    if (signal)
        QCOMPARE(::kill(static_cast<pid_t>(copy.process().processId()), signal), 0);
    else
        QVERIFY(copy.send("quit"));
    QVERIFY(copy.waitFor("saved 1"));
    QVERIFY(copy.waitFor("ended"));
    QVERIFY(copy.process().waitForFinished(kAnswerMs));
    QCOMPARE(copy.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy.process().exitCode(), 0);
    QCOMPARE(Stored(dir.path(), "S1", "TxtC"), QByteArray(kNavy));
    QCOMPARE(Stored(dir.path(), "S1", "TxtBc"), QByteArray(kMaroon));
    QCOMPARE(Stored(dir.path(), "S2", "Pic1"), QByteArray());
}

// The session manager asks the program to save, as at a checkpoint or before
// a logout that another program may yet refuse: the pad's colours are saved,
// the Colours window is left alone, and the program goes on; its own close
// later saves the swatches as ever.
void SessionEndTest::requestToSaveSavesAndGoesOn()
{
    QTemporaryDir dir;
    RunningCopy copy(dir.path());
    QVERIFY(copy.send("colours"));
    QVERIFY(copy.send(QByteArray("pick text ") + kNavy));
    QVERIFY(copy.send("commit"));
    QVERIFY(copy.waitFor("saved 1"));
    QCOMPARE(Stored(dir.path(), "S1", "TxtC"), QByteArray(kNavy));
    QCOMPARE(Stored(dir.path(), "S2", "Pic1"), QByteArray());

    QVERIFY(copy.send(QByteArray("pick background ") + kMaroon));
    QVERIFY(copy.send("close"));
    QVERIFY(copy.waitFor("saved 2"));
    QCOMPARE(Stored(dir.path(), "S2", "Pic1"), QByteArray(kNavy));
    QVERIFY(copy.exit());
    QCOMPARE(Stored(dir.path(), "S1", "TxtBc"), QByteArray(kMaroon));
    QCOMPARE(copy.process().exitCode(), 0);
}

// In this process, with the close and the save counted: a request to quit
// closes once however often it comes, the request to save saves without
// closing, and nothing saves once the close has run.
void SessionEndTest::oneCloseForEveryWayOut()
{
    int saves = 0;
    int closes = 0;
    SessionEnd sessionEnd([&saves] { ++saves; }, [&closes] { ++closes; });
    sessionEnd.commitData();
    QCOMPARE(saves, 1);
    QCOMPARE(closes, 0);
    for (int i = 0; i < 2; ++i) {
        QEvent quit(QEvent::Quit);
        QVERIFY2(QCoreApplication::sendEvent(QCoreApplication::instance(), &quit),
                 "the request to quit is taken");
    }
    QCOMPARE(closes, 1);
    QCOMPARE(::raise(SIGHUP), 0);
    QTest::qWait(50);
    QCOMPARE(closes, 1);
    sessionEnd.commitData();
    QCOMPARE(saves, 1);
}

// The objects that watch the signals one after another each hear them once.
void SessionEndTest::watchingAgainAfterAnObjectWent()
{
    for (const int signal : {SIGHUP, SIGTERM, SIGHUP}) {
        int closes = 0;
        SessionEnd sessionEnd([] {}, [&closes] { ++closes; });
        QCOMPARE(::raise(signal), 0);
        QTRY_COMPARE(closes, 1);
    }
}

// The program itself, first run: SIGTERM stores the pad's default colours,
// as its close does, under the user's configuration folder.
void SessionEndTest::programSavesOnTermination()
{
    QTemporaryDir config;
    Program program(config.path());
    QVERIFY(program.ready());
    QCOMPARE(::kill(static_cast<pid_t>(program.process().processId()), SIGTERM), 0);
    QVERIFY(program.process().waitForFinished(kAnswerMs));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
    const QString store = config.path() + QStringLiteral("/quillmarsh");
    QCOMPARE(Stored(store, "S1", "TxtC"), QByteArray("-2147483640"));
    QCOMPARE(Stored(store, "S1", "TxtBc"), QByteArray("-2147483643"));
}

// Started with SIGHUP ignored, as nohup starts a program, it keeps ignoring it.
void SessionEndTest::signalIgnoredAtStartStaysIgnored()
{
    QTemporaryDir config;
    Program program(config.path(), true);
    QVERIFY(program.ready());
    const qint64 pid = program.process().processId();
    QVERIFY(SignalMask(pid, "SigIgn:", SIGHUP));
    QVERIFY(!SignalMask(pid, "SigCgt:", SIGHUP));
    QVERIFY(SignalMask(pid, "SigCgt:", SIGINT));
}

QTEST_GUILESS_MAIN(SessionEndTest)
#include "session_end_test.moc"

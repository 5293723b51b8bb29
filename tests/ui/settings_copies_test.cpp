// Two running copies of the program saving colours in one settings file:
// neither undoes the other's change, a killed copy never holds up the next
// save, and a copy that holds the file up never freezes another's windows.
#include "settings_files.h"
#include "test_support.h"
#include "ui/colours/colours_window.h"
#include "ui/platform/ini_file_settings_store.h"
#include "ui/qt_text.h"
#include "ui/settings_saver.h"
#include "ui/swatch.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <unistd.h>

using namespace quill;
using namespace std::chrono_literals;

namespace
{

// Colours no default and no earlier save holds.
constexpr const char* kNavy = "8388608";   // &H00800000
constexpr const char* kMaroon = "128";     // &H00000080
constexpr const char* kOlive = "32896";    // &H00008080
constexpr const char* kPurple = "8388736"; // &H00800080

// The value a new run of the program would read.
QByteArray Stored(const QString& directory, const QByteArray& section, const QByteArray& key)
{
    const Text value = IniFileSettingsStore(directory).Read(
        u"QuillApp", ToText(QString::fromLatin1(section)), ToText(QString::fromLatin1(key)));
    return ToQString(value).toLatin1();
}

// The lines of a copy's standard error that the program itself wrote.
QList<QByteArray> ProgramLines(RunningCopy& copy)
{
    QList<QByteArray> lines = copy.errorLines();
    lines.removeIf([](const QByteArray& line) { return !line.startsWith("Quillmarsh:"); });
    return lines;
}

// A save of another copy that holds the lock until it is let go: the writer
// stopped with its new file written and not yet in place.
class Holder final
{
public:
    explicit Holder(const QString& directory)
    {
        process_.start(WriterPath(), {directory, "TxtC", "1", "--length", "4", "--hold"});
    }
    ~Holder()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool holding()
    {
        return process_.waitForStarted() && process_.waitForReadyRead(30000) &&
               process_.readLine() == "written 1\n";
    }
    bool letGo()
    {
        process_.write("\n");
        return process_.waitForFinished(30000) && process_.exitCode() == 0;
    }

private:
    QProcess process_;
};

} // namespace

class SettingsCopiesTest final : public QObject
{
    Q_OBJECT

private slots:
    void twoCopiesKeepEachOthersChanges_data();
    void twoCopiesKeepEachOthersChanges();
    void killInTheMiddleOfAPairKeepsThePairWhole_data();
    void killInTheMiddleOfAPairKeepsThePairWhole();
    void lockLeftBehindNeverHoldsUpASave_data();
    void lockLeftBehindNeverHoldsUpASave();
    void heldSaveIsMadeFromTheEventLoop();
    void reopeningWhileTheSaveWaitsShowsWhatItSaves();
    void heldSaveIsGivenUpWithOneLine();
    void exitWithAHeldSave_data();
    void exitWithAHeldSave();
    void exitWithAHeldSaveHidesEveryWindowFirst();
    void failedSaveLeavesOneLineNamingFileAndReason_data();
    void failedSaveLeavesOneLineNamingFileAndReason();
};

// Copy A changes the background, through the Colours window; copy B changes
// the text colour, or nothing. Whichever closes its windows first, the file
// ends with both changes in both sections, and nothing else changed.
void SettingsCopiesTest::twoCopiesKeepEachOthersChanges_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("bothChange");
    QTest::addColumn<bool>("aEndsFirst");
    QTest::newRow("B changes nothing, ends last") << kFourColours << false << true;
    QTest::newRow("B changes nothing, ends first") << kFourColours << false << false;
    QTest::newRow("both change, A ends first") << kFourColours << true << true;
    QTest::newRow("both change, B ends first") << kFourColours << true << false;
    // Nothing stored: each copy stores the defaults, but not over the other's change.
    QTest::newRow("first run, B changes nothing, ends last") << QByteArray() << false << true;
    QTest::newRow("first run, B changes nothing, ends first") << QByteArray() << false << false;
    QTest::newRow("first run, both change, A ends first") << QByteArray() << true << true;
    QTest::newRow("first run, both change, B ends first") << QByteArray() << true << false;
}

void SettingsCopiesTest::twoCopiesKeepEachOthersChanges()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, bothChange);
    QFETCH(bool, aEndsFirst);
    QTemporaryDir dir;
    if (!before.isEmpty())
        QVERIFY(WriteAll(dir.path() + QStringLiteral("/quillapp.ini"), before));

    RunningCopy a(dir.path());
    RunningCopy b(dir.path());
    QVERIFY(a.send("colours"));
    QVERIFY(b.send("colours"));
    QVERIFY(a.send(QByteArray("pick background ") + kMaroon));
    if (bothChange)
        QVERIFY(b.send(QByteArray("pick text ") + kNavy));
    RunningCopy& first = aEndsFirst ? a : b;
    RunningCopy& last = aEndsFirst ? b : a;
    QVERIFY(first.send("close"));
    QVERIFY(last.send("close"));
    QVERIFY(first.exit());
    QVERIFY(last.exit());

    const QByteArray text = bothChange ? kNavy : "-2147483640";
    const QByteArray textSwatch = bothChange ? kNavy : before.isEmpty() ? "16777215" : "255";
    QCOMPARE(Stored(dir.path(), "S1", "TxtC"), text);
    QCOMPARE(Stored(dir.path(), "S1", "TxtBc"), QByteArray(kMaroon));
    QCOMPARE(Stored(dir.path(), "S2", "Pic1"), textSwatch);
    QCOMPARE(Stored(dir.path(), "S2", "Pic2"), QByteArray(kMaroon));
    // A copy that changed nothing in a complete file does not write at all.
    if (!bothChange && !before.isEmpty())
        QVERIFY2(!b.output().join('\n').contains("saved"), b.output().join(" | ").constData());
}

// A copy killed while it saves a pair, at the one moment inside the save
// between its start and its end: the file keeps the old pair whole, and the
// next copy saves its own pair whole.
void SettingsCopiesTest::killInTheMiddleOfAPairKeepsThePairWhole_data()
{
    QTest::addColumn<QByteArray>("save");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("textKey");
    QTest::addColumn<QByteArray>("backgroundKey");
    QTest::newRow("pad colours at exit")
        << QByteArray("exit") << QByteArray("S1") << QByteArray("TxtC") << QByteArray("TxtBc");
    QTest::newRow("swatches at close")
        << QByteArray("close") << QByteArray("S2") << QByteArray("Pic1") << QByteArray("Pic2");
}

void SettingsCopiesTest::killInTheMiddleOfAPairKeepsThePairWhole()
{
    QFETCH(QByteArray, save);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, textKey);
    QFETCH(QByteArray, backgroundKey);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quillapp.ini");
    QVERIFY(WriteAll(path, kFourColours));

    {
        RunningCopy killed(dir.path(), {"--hold"});
        QVERIFY(killed.send("colours"));
        QVERIFY(killed.send(QByteArray("pick text ") + kNavy));
        QVERIFY(killed.send(QByteArray("pick background ") + kMaroon));
        killed.process().write(save + '\n');
        QVERIFY(killed.waitFor("written 1"));
        QCOMPARE(ReadAll(path), kFourColours);
        killed.kill();
    }
    QCOMPARE(ReadAll(path), kFourColours);
    QCOMPARE(Entries(dir.path()), FileAndLock());

    RunningCopy next(dir.path());
    QVERIFY(next.send("colours"));
    QVERIFY(next.send(QByteArray("pick text ") + kOlive));
    QVERIFY(next.send(QByteArray("pick background ") + kPurple));
    QVERIFY(next.send(save));
    QVERIFY(next.waitFor("saved 1"));
    QCOMPARE(Stored(dir.path(), section, textKey), QByteArray(kOlive));
    QCOMPARE(Stored(dir.path(), section, backgroundKey), QByteArray(kPurple));
    // The other section is as it was.
    const bool pad = section == "S1";
    QCOMPARE(Stored(dir.path(), pad ? "S2" : "S1", pad ? "Pic1" : "TxtC"),
             QByteArray(pad ? "255" : "-2147483640"));
}

// Whatever a dead copy, or an older version's lock, left beside the file,
// the next save takes the lock at its first try, without waiting at all.
void SettingsCopiesTest::lockLeftBehindNeverHoldsUpASave_data()
{
    QTest::addColumn<QString>("left");
    QTest::newRow("lock of a copy killed in a save") << "killed";
    QTest::newRow("empty lock file") << "empty";
    QTest::newRow("lock file with a removal marker") << "marker";
    QTest::newRow("lock file naming a running process") << "named";
}

void SettingsCopiesTest::lockLeftBehindNeverHoldsUpASave()
{
    QFETCH(QString, left);
    QTemporaryDir dir;
    IniFileSettingsStore store(dir.path());
    const QString lock = IniFileSettingsStore::LockPath(store.filePath(u"QuillApp"));
    if (left == QLatin1String("killed")) {
        RunningCopy killed(dir.path(), {"--hold"});
        QVERIFY(killed.send("colours"));
        killed.process().write("close\n");
        QVERIFY(killed.waitFor("written 1"));
        // While it lives, it holds the lock.
        QVERIFY(store.Save({u"QuillApp", u"S1", {{u"TxtC", u"1"}}}, 0ms).busy());
        killed.kill();
    } else {
        const QByteArray named = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                 QCoreApplication::applicationName().toUtf8() + '\n' +
                                 QSysInfo::machineHostName().toUtf8() + '\n';
        QVERIFY(WriteAll(lock, left == QLatin1String("named") ? named : QByteArray()));
        if (left == QLatin1String("marker"))
            QVERIFY(WriteAll(lock + QStringLiteral(".rmlock"), QByteArray()));
    }
    QVERIFY(QFile::exists(lock));

    const SaveResult result = store.Save({u"QuillApp", u"S1", {{u"TxtC", u"1"}}}, 0ms);
    QCOMPARE(result.status, SaveResult::Status::Saved);
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text(u"1"));
}

// While another copy holds the file, closing the Colours window returns at
// once with its save waiting; the event loop makes it as soon as the other
// copy lets go, into the file that copy left.
void SettingsCopiesTest::heldSaveIsMadeFromTheEventLoop()
{
    MainWindowFixture f;
    const QString directory = QFileInfo(f.settings().filePath(u"QuillApp")).path();
    auto* colours = qobject_cast<ColoursWindow*>(f.open("mnusave"));
    QVERIFY(colours);
    f.colourDialogs().confirm(ColourValue::Rgb(0xFF, 0, 0));
    Click(colours->swatch("Picture1"));

    Holder holder(directory);
    QVERIFY(holder.holding());
    colours->close();
    QVERIFY(f.saver().pending());
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic1"), Text());

    QVERIFY(holder.letGo());
    QTRY_VERIFY(!f.saver().pending());
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic1"), Text(u"255"));
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic2"), Text(u"0"));
    QCOMPARE(f.settings().Read(u"QuillApp", u"S1", u"TxtC"), Text(u"0001"));
}

// The Colours window closed and opened again while its save still waits for
// another copy: the new window shows the swatches the save holds, and the
// save is made all the same once the other copy lets go.
void SettingsCopiesTest::reopeningWhileTheSaveWaitsShowsWhatItSaves()
{
    MainWindowFixture f;
    const QString directory = QFileInfo(f.settings().filePath(u"QuillApp")).path();
    auto* colours = qobject_cast<ColoursWindow*>(f.open("mnusave"));
    QVERIFY(colours);
    f.colourDialogs().confirm(ColourValue::Rgb(0xFF, 0, 0));
    Click(colours->swatch("Picture2"));

    Holder holder(directory);
    QVERIFY(holder.holding());
    QPointer<ColoursWindow> closed = colours;
    colours->close();
    QTRY_VERIFY(closed.isNull());
    auto* reopened = qobject_cast<ColoursWindow*>(f.open("mnusave"));
    QVERIFY(reopened);
    QVERIFY(f.saver().pending());
    QCOMPARE(reopened->swatch("Picture2")->colour(), ColourValue::Rgb(0xFF, 0, 0));
    QCOMPARE(reopened->swatch("Picture1")->colour(), ColourValue::Rgb(0xFF, 0xFF, 0xFF));

    QVERIFY(holder.letGo());
    QTRY_VERIFY(!f.saver().pending());
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic2"), Text(u"255"));
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic1"), Text(u"16777215"));
}

// A copy that holds the file past the patience: the save is given up with
// one line naming the file and the reason, and the file stays as it was.
void SettingsCopiesTest::heldSaveIsGivenUpWithOneLine()
{
    MainWindowFixture f(300ms);
    const QString path = f.settings().filePath(u"QuillApp");
    auto* colours = qobject_cast<ColoursWindow*>(f.open("mnusave"));
    QVERIFY(colours);

    Holder holder(QFileInfo(path).path());
    QVERIFY(holder.holding());
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Quillmarsh: settings not saved in ") +
                           QRegularExpression::escape(path) +
                           QStringLiteral(": another running copy of the program "
                                          "holds its lock \\(given up after 0.3 s\\)$")));
    colours->close();
    QVERIFY(f.saver().pending());
    QTRY_VERIFY(!f.saver().pending());
    QVERIFY(!QFile::exists(path));
    QVERIFY(holder.letGo());
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic1"), Text());
}

// Exit while another copy holds the file: the program waits for it up to its
// patience, then ends all the same; the pad colours are saved if the other
// copy lets go in time, and one line says so if it does not.
void SettingsCopiesTest::exitWithAHeldSave_data()
{
    QTest::addColumn<bool>("letGo");
    QTest::newRow("the other copy lets go") << true;
    QTest::newRow("the other copy keeps the lock") << false;
}

void SettingsCopiesTest::exitWithAHeldSave()
{
    QFETCH(bool, letGo);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quillapp.ini");
    RunningCopy copy(dir.path(), {"--patience", letGo ? "20000" : "300"});
    QVERIFY(copy.send("colours"));
    QVERIFY(copy.send(QByteArray("pick background ") + kMaroon));

    Holder holder(dir.path());
    QVERIFY(holder.holding());
    QVERIFY(copy.send("exit"));
    if (letGo)
        QVERIFY(holder.letGo());
    QVERIFY(copy.waitFor("ended"));
    QVERIFY(copy.process().waitForFinished());
    QCOMPARE(copy.process().exitCode(), 0);

    if (letGo) {
        QVERIFY(copy.output().contains("saved 1"));
        QCOMPARE(ProgramLines(copy), QList<QByteArray>());
        QCOMPARE(Stored(dir.path(), "S1", "TxtBc"), QByteArray(kMaroon));
        QCOMPARE(Stored(dir.path(), "S1", "TxtC"), QByteArray("0001"));
    } else {
        const QByteArray line = "Quillmarsh: settings not saved in " + path.toUtf8() +
                                ": another running copy of the program holds its lock (given up "
                                "after 0.3 s)";
        QCOMPARE(ProgramLines(copy), QList<QByteArray>{line});
        QVERIFY(!QFile::exists(path));
        QVERIFY(holder.letGo());
    }
    // The Colours window was still open: its swatches were not saved.
    QCOMPARE(Stored(dir.path(), "S2", "Pic2"), QByteArray());
}

// While the program waits at its end for another copy, no window of it is
// left on screen, and the open Colours window has gone without saving.
void SettingsCopiesTest::exitWithAHeldSaveHidesEveryWindowFirst()
{
    MainWindowFixture f(300ms);
    const QString path = f.settings().filePath(u"QuillApp");
    f.window().show();
    auto* colours = qobject_cast<ColoursWindow*>(f.open("mnusave"));
    QVERIFY(colours);
    Holder holder(QFileInfo(path).path());
    QVERIFY(holder.holding());

    QStringList visibleWhileWaiting;
    connect(&f.saver(), &SettingsSaver::failed, this, [&visibleWhileWaiting] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                visibleWhileWaiting << window->objectName();
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Quillmarsh: ")));
    QTimer::singleShot(0, f.action(MenuCommand::Exit), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(visibleWhileWaiting, QStringList());
    QVERIFY(f.window().toolWindow("mnusave"));
    QVERIFY(holder.letGo());
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic1"), Text());
}

// A save that fails for good says so once on standard error, naming the file
// and the reason; the copy goes on and ends normally.
void SettingsCopiesTest::failedSaveLeavesOneLineNamingFileAndReason_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file system")
        << "read-only"
        << "its lock file %1.lock cannot be opened: Read-only file system";
    QTest::newRow("full disk") << "full"
                               << "No space left on device";
    QTest::newRow("folder without write permission") << "no-write"
                                                     << "Permission denied";
    QTest::newRow("UTF-16 file") << "utf16"
                                 << "it is UTF-16 or UTF-32, which cannot be edited safely";
}

void SettingsCopiesTest::failedSaveLeavesOneLineNamingFileAndReason()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const bool onTmpfs = fault == QLatin1String("read-only") || fault == QLatin1String("full");
    Tmpfs tmpfs("size=64k");
    if (onTmpfs && !tmpfs.mounted())
        QSKIP(tmpfs.why() + ", so this fault cannot be set up");
    if (fault == QLatin1String("no-write") && geteuid() == 0)
        QSKIP("permissions hold nothing back from root, who has the read-only file system");
    QTemporaryDir plain;
    const QString directory = tmpfs.mounted() ? tmpfs.path() : plain.path();
    const QString path = directory + QStringLiteral("/quillapp.ini");
    QByteArray before = kFourColours;
    if (fault == QLatin1String("utf16"))
        before = QByteArray("\xFF\xFE[\0S\0001\0]\0", 10);
    QVERIFY(WriteAll(path, before));
    QVERIFY(WriteAll(IniFileSettingsStore::LockPath(path), QByteArray()));
    if (fault == QLatin1String("read-only"))
        QVERIFY(tmpfs.remountReadOnly());
    if (fault == QLatin1String("full"))
        QVERIFY(FillLeaving(directory, 0));
    const QFileDevice::Permissions writable = QFile::permissions(directory);
    if (fault == QLatin1String("no-write"))
        QVERIFY(QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    auto restore = qScopeGuard([&] { QFile::setPermissions(directory, writable); });

    RunningCopy copy(directory);
    QVERIFY(copy.send("colours"));
    QVERIFY(copy.send(QByteArray("pick text ") + kNavy));
    QVERIFY(copy.send("close"));
    const QByteArray line =
        ("Quillmarsh: settings not saved in " + path + ": " + reason.replace("%1", path)).toUtf8();
    QVERIFY(copy.waitFor("failed " + line));
    QVERIFY(copy.exit());
    QCOMPARE(ProgramLines(copy), (QList<QByteArray>{line, line}));
    QCOMPARE(ReadAll(path), before);
}

QTEST_MAIN(SettingsCopiesTest)
#include "settings_copies_test.moc"

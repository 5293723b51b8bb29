#include "settings_files.h"
#include "test_support.h"
#include "ui/pad_view.h"
#include "ui/platform/ini_file_settings_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace quill;

namespace
{

const ColourValue kRed = ColourValue::Rgb(0xFF, 0, 0);

} // namespace

class SettingsFaultsTest final : public QObject
{
    Q_OBJECT

private slots:
    void unreadableFilesGiveDefaultsAndKeepGoodValues_data();
    void unreadableFilesGiveDefaultsAndKeepGoodValues();
    void refusedFilesGiveDefaultsAndStayUntouched_data();
    void refusedFilesGiveDefaultsAndStayUntouched();
    void duplicateKeysInOtherCasesReachOneValue();
    void unwritableFolderSkipsTheSaveQuietly();
    void readOnlyFileSystemSkipsTheSaveQuietly();
    void fileSizeLimitKeepsTheOldFile();
    void fullFileSystemKeepsTheOldFile();
    void twoProcessesKeepEachOthersKeys();
    void readingWhileAnotherCopySavesSeesEveryKey();
    void killedSaveLeavesTheOldFile();
};

void SettingsFaultsTest::unreadableFilesGiveDefaultsAndKeepGoodValues_data()
{
    QTest::addColumn<QByteArray>("content");
    // Random bytes after a comment line, so that they do not look like UTF-16.
    QByteArray random(64 * 1024, '\0');
    QRandomGenerator generator(42);
    for (char& byte : random)
        byte = static_cast<char>(generator.bounded(256));
    QByteArray large;
    large.reserve(10 * 1024 * 1024 + 64);
    while (large.size() < 10 * 1024 * 1024)
        large += "[Noise]\nkey=some value that fills the file up\n";

    const QByteArray good = "\n[S1]\nTxtC=not a colour\nTxtBc=255\n";
    QTest::newRow("random bytes") << "; noise\n" + random + good;
    QTest::newRow("10 MB") << large + good;
    QTest::newRow("10,000 digits")
        << QByteArray("[S1]\nTxtC=") + QByteArray(10000, '7') + QByteArray("\nTxtBc=255\n");
    QTest::newRow("not UTF-8") << QByteArray("[S1]\nTxtC=\xff\xfe\x80\nTxtBc=255\n");
    QTest::newRow("NUL bytes") << QByteArray("[S1]\nTxtC=1") + '\0' + QByteArray("2\nTxtBc=255\n");
    QTest::newRow("CR line ends") << QByteArray("[S1]\rTxtC=x\rTxtBc=255\r");
}

void SettingsFaultsTest::unreadableFilesGiveDefaultsAndKeepGoodValues()
{
    QFETCH(QByteArray, content);
    MainWindowFixture f;
    f.writeSettingsFile(content);
    MainWindow& window = f.start();
    QCOMPARE(window.pad()->textColour(), kSystemWindowText);
    QCOMPARE(window.pad()->backgroundColour(), kRed);
    // The next save still works and keeps the good value.
    window.close();
    MainWindow& next = f.start();
    QCOMPARE(next.pad()->backgroundColour(), kRed);
    QCOMPARE(next.pad()->textColour(), kSystemWindowText);
}

void SettingsFaultsTest::refusedFilesGiveDefaultsAndStayUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    auto utf16 = [](const QString& text, bool mark, bool bigEndian) {
        QByteArray bytes = mark ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") : QByteArray();
        for (QChar c : text) {
            const char high = static_cast<char>(c.unicode() >> 8);
            const char low = static_cast<char>(c.unicode() & 0xFF);
            bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                               : QByteArray{&low, 1} + QByteArray{&high, 1};
        }
        return bytes;
    };
    const QString colours = QStringLiteral("[S1]\r\nTxtC=255\r\nTxtBc=255\r\n");
    QTest::newRow("UTF-16 LE with mark") << utf16(colours, true, false);
    QTest::newRow("UTF-16 BE with mark") << utf16(colours, true, true);
    QTest::newRow("UTF-16 LE without mark") << utf16(colours, false, false);
    QTest::newRow("larger than any settings file")
        << QByteArray("[S1]\nTxtC=255\nTxtBc=255\n") + QByteArray(64 * 1024 * 1024, '\n');
}

// A file the store cannot edit safely keeps the defaults, and the saves at
// exit leave it exactly as it was: not truncated, no second [S1].
void SettingsFaultsTest::refusedFilesGiveDefaultsAndStayUntouched()
{
    QFETCH(QByteArray, content);
    MainWindowFixture f;
    f.writeSettingsFile(content);
    MainWindow& window = f.start();
    QCOMPARE(window.pad()->textColour(), kSystemWindowText);
    QCOMPARE(window.pad()->backgroundColour(), kSystemWindowBackground);
    window.close();
    QVERIFY(!SaveValue(f.settings(), u"QuillApp", u"S2", u"Pic1", u"1"));
    const QString path = f.settings().filePath(u"QuillApp");
    QCOMPARE(ReadAll(path).size(), content.size());
    QVERIFY(ReadAll(path) == content);
    QCOMPARE(Entries(QFileInfo(path).path()), FileAndLock());
}

void SettingsFaultsTest::duplicateKeysInOtherCasesReachOneValue()
{
    MainWindowFixture f;
    f.writeSettingsFile("[S1]\nTXTBC=255\ntxtbc=65280\n[s1]\nTxtBc=16711680\n");
    MainWindow& window = f.start();
    QCOMPARE(window.pad()->backgroundColour(), kRed);
    window.pad()->padModel().setBackgroundColour(ColourValue::Rgb(0, 0, 0x80));
    window.close();
    QCOMPARE(f.settings().Read(u"QuillApp", u"S1", u"TxtBc"), Text(u"8388608"));
    QCOMPARE(f.start().pad()->backgroundColour(), ColourValue::Rgb(0, 0, 0x80));
}

void SettingsFaultsTest::unwritableFolderSkipsTheSaveQuietly()
{
    QTemporaryDir dir;
    // A file where the folder should be: nothing can be made inside it.
    const QString blocked = dir.path() + QStringLiteral("/blocked");
    QVERIFY(WriteAll(blocked, "x"));
    IniFileSettingsStore store(blocked + QStringLiteral("/quillmarsh"));
    QVERIFY(!SaveValue(store, u"QuillApp", u"S1", u"TxtC", u"1"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text());
    QCOMPARE(ReadAll(blocked), QByteArray("x"));
}

// Under root, permissions hold nothing back, so the read-only folder is a
// tmpfs mounted read-only; without root, a folder without write permission.
void SettingsFaultsTest::readOnlyFileSystemSkipsTheSaveQuietly()
{
    Tmpfs tmpfs("size=64k");
    QTemporaryDir plain;
    const bool asRoot = geteuid() == 0;
    if (asRoot && !tmpfs.mounted())
        QSKIP(tmpfs.why() + ", so the read-only case cannot be set up under root");
    const QString folder = asRoot ? tmpfs.path() : plain.path();

    IniFileSettingsStore store(folder);
    QVERIFY(SaveValue(store, u"QuillApp", u"S1", u"TxtC", u"1"));
    const QByteArray before = ReadAll(folder + QStringLiteral("/quillapp.ini"));
    if (asRoot)
        QVERIFY(tmpfs.remountReadOnly());
    else
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QVERIFY(!SaveValue(store, u"QuillApp", u"S1", u"TxtC", u"2"));
    QVERIFY(!SaveValue(store, u"QuillApp", u"S1", u"TxtBC", u"3"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text(u"1"));
    QCOMPARE(ReadAll(folder + QStringLiteral("/quillapp.ini")), before);
    QCOMPARE(Entries(folder), FileAndLock());

    if (!asRoot)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
}

// A writer whose files may not grow past the size of the file it would write
// gets EFBIG, as on a full disk: its save fails, says so in its exit code, and
// leaves the old file whole with nothing beside it.
void SettingsFaultsTest::fileSizeLimitKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quillapp.ini");
    QVERIFY(WriteAll(path, kFourColours));

    QProcess writer;
    writer.start(WriterPath(), {dir.path(), "TxtC", "3", "--length", "20000", "--file-size-limit",
                                QString::number(kFourColours.size() + 4096)});
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 1);
    QCOMPARE(writer.readAllStandardOutput(), QByteArray());
    QCOMPARE(ReadAll(path), kFourColours);
    QCOMPARE(Entries(dir.path()), FileAndLock());

    // Under the same limit a save that fits succeeds, so the limit is what stopped it.
    writer.start(WriterPath(), {dir.path(), "TxtC", "1", "--length", "8", "--file-size-limit",
                                QString::number(kFourColours.size() + 4096)});
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitCode(), 0);
    QCOMPARE(IniFileSettingsStore(dir.path()).Read(u"QuillApp", u"S1", u"TxtC"), Text(u"00000001"));
}

// A real full file system: the save that does not fit fails and the old file
// keeps all four colours; one that fits still succeeds.
void SettingsFaultsTest::fullFileSystemKeepsTheOldFile()
{
    Tmpfs tmpfs("size=64k");
    if (!tmpfs.mounted())
        QSKIP(tmpfs.why() + ", so the full-disk case runs with a file size limit only");
    const QString path = tmpfs.path() + QStringLiteral("/quillapp.ini");
    QVERIFY(WriteAll(path, kFourColours));
    // Room for the lock file and one page of a new file, not for a 16 KiB value.
    QVERIFY(FillLeaving(tmpfs.path(), 2 * 4096));

    IniFileSettingsStore store(tmpfs.path());
    QVERIFY(!SaveValue(store, u"QuillApp", u"S1", u"TxtC", Text(16 * 1024, u'7')));
    QCOMPARE(ReadAll(path), kFourColours);
    QCOMPARE(Entries(tmpfs.path()), QStringList{QStringLiteral("filler")} + FileAndLock());

    QVERIFY(SaveValue(store, u"QuillApp", u"S1", u"TxtBC", u"0"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtBc"), Text(u"0"));
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic2"), Text(u"16711680"));
}

// Two copies of the program saving different keys of one section at the same
// time: neither loses the other's last value, and the file is complete
// whenever it is looked at.
void SettingsFaultsTest::twoProcessesKeepEachOthersKeys()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quillapp.ini");
    QProcess first, second;
    first.start(WriterPath(), {dir.path(), "TxtC", "200", "--length", "3"});
    second.start(WriterPath(), {dir.path(), "TxtBC", "200", "--length", "3"});
    QVERIFY(first.waitForStarted() && second.waitForStarted());
    const QRegularExpression complete(
        QStringLiteral("^\\[S1\\]\n(TxtC=\\d{3}\nTxtBC=\\d{3}\n|TxtBC=\\d{3}\nTxtC=\\d{3}\n|"
                       "TxtC=\\d{3}\n|TxtBC=\\d{3}\n)$"));
    int looks = 0;
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        if (QFile::exists(path)) {
            const QByteArray content = ReadAll(path);
            QVERIFY2(complete.match(QString::fromUtf8(content)).hasMatch(), content.constData());
            ++looks;
        }
        first.waitForFinished(1);
        second.waitForFinished(1);
    }
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(looks > 0);
    const QByteArray content = ReadAll(path);
    QVERIFY2(content == "[S1]\nTxtC=200\nTxtBC=200\n" || content == "[S1]\nTxtBC=200\nTxtC=200\n",
             content.constData());
}

// A copy of the program that starts while another saves reads the whole
// file, old or new, never a part of one: a key that no save touches always
// reads back. The two writers' values differ in length, so each new file is
// of another size than the one it replaces.
void SettingsFaultsTest::readingWhileAnotherCopySavesSeesEveryKey()
{
    QTemporaryDir dir;
    IniFileSettingsStore store(dir.path());
    QVERIFY(SaveValue(store, u"QuillApp", u"S2", u"Pic1", u"255"));
    QProcess shortValues, longValues;
    shortValues.start(WriterPath(), {dir.path(), "TxtC", "300", "--length", "1"});
    longValues.start(WriterPath(), {dir.path(), "TxtC", "300", "--length", "9"});
    QVERIFY(shortValues.waitForStarted() && longValues.waitForStarted());
    int reads = 0;
    int misses = 0;
    while (shortValues.state() != QProcess::NotRunning ||
           longValues.state() != QProcess::NotRunning) {
        for (int i = 0; i < 50; ++i, ++reads)
            misses += store.Read(u"QuillApp", u"S2", u"Pic1") != u"255";
        shortValues.waitForFinished(0);
        longValues.waitForFinished(0);
    }
    QCOMPARE(shortValues.exitCode(), 0);
    QCOMPARE(longValues.exitCode(), 0);
    QVERIFY(reads > 0);
    QCOMPARE(misses, 0);
}

// The writer is killed while its new file is written and not yet in place,
// with the lock held: the old file stays as it was, and the next save is not
// held back by the dead writer's lock.
void SettingsFaultsTest::killedSaveLeavesTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quillapp.ini");
    QVERIFY(WriteAll(path, kFourColours));
    for (int round = 0; round < 5; ++round) {
        QProcess writer;
        writer.start(WriterPath(), {dir.path(), "TxtC", "1", "--length", "65536", "--hold"});
        QVERIFY(writer.waitForStarted());
        QTRY_VERIFY(writer.canReadLine());
        QCOMPARE(writer.readLine(), QByteArray("written 1\n"));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        QCOMPARE(ReadAll(path), kFourColours);
    }

    // Let go at the same moment, the save completes.
    QProcess writer;
    writer.start(WriterPath(), {dir.path(), "TxtC", "1", "--length", "4", "--hold"});
    QVERIFY(writer.waitForStarted());
    QTRY_VERIFY(writer.canReadLine());
    QCOMPARE(writer.readLine(), QByteArray("written 1\n"));
    QCOMPARE(ReadAll(path), kFourColours);
    writer.write("\n");
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitCode(), 0);
    QCOMPARE(writer.readAllStandardOutput(), QByteArray("saved 1\n"));
    QCOMPARE(ReadAll(path), QByteArray(kFourColours).replace("TxtC=-2147483640", "TxtC=0001"));
}

QTEST_MAIN(SettingsFaultsTest)
#include "settings_faults_test.moc"

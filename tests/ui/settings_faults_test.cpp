#include "pad_view.h"
#include "platform/ini_file_settings_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <unistd.h>

using namespace quill;

namespace
{

const ColourValue kRed = ColourValue::Rgb(0xFF, 0, 0);

QString WriterPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/settings_writer");
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class SettingsFaultsTest final : public QObject
{
    Q_OBJECT

private slots:
    void unreadableFilesGiveDefaultsAndKeepGoodValues_data();
    void unreadableFilesGiveDefaultsAndKeepGoodValues();
    void duplicateKeysInOtherCasesReachOneValue();
    void unwritableFolderSkipsTheSaveQuietly();
    void twoProcessesSavingLeaveACompleteFile();
    void killedSaveLeavesTheOldOrTheNewFile();
};

void SettingsFaultsTest::unreadableFilesGiveDefaultsAndKeepGoodValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray random(64 * 1024, '\0');
    QRandomGenerator generator(42);
    for (char& byte : random)
        byte = static_cast<char>(generator.bounded(256));
    QByteArray large;
    large.reserve(10 * 1024 * 1024 + 64);
    while (large.size() < 10 * 1024 * 1024)
        large += "[Noise]\nkey=some value that fills the file up\n";

    const QByteArray good = "\n[S1]\nTxtC=not a colour\nTxtBc=255\n";
    QTest::newRow("random bytes") << random + good;
    QTest::newRow("10 MB") << large + good;
    QTest::newRow("10,000 digits")
        << QByteArray("[S1]\nTxtC=") + QByteArray(10000, '7') + QByteArray("\nTxtBc=255\n");
    QTest::newRow("not UTF-8") << QByteArray("[S1]\nTxtC=\xff\xfe\x80\nTxtBc=255\n");
    QTest::newRow("NUL bytes") << QByteArray("[S1]\nTxtC=1") + '\0' + QByteArray("2\nTxtBc=255\n");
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

void SettingsFaultsTest::duplicateKeysInOtherCasesReachOneValue()
{
    MainWindowFixture f;
    f.writeSettingsFile("[S1]\nTXTBC=255\ntxtbc=65280\n[s1]\nTxtBc=16711680\n");
    MainWindow& window = f.start();
    QCOMPARE(window.pad()->backgroundColour(), kRed);
    window.pad()->SetBackgroundColour(ColourValue::Rgb(0, 0, 0x80));
    window.close();
    QCOMPARE(f.settings().Read(u"QuillApp", u"S1", u"TxtBc"), Text(u"8388608"));
    QCOMPARE(f.start().pad()->backgroundColour(), ColourValue::Rgb(0, 0, 0x80));
}

void SettingsFaultsTest::unwritableFolderSkipsTheSaveQuietly()
{
    QTemporaryDir dir;
    // A file where the folder should be: nothing can be made inside it.
    const QString blocked = dir.path() + QStringLiteral("/blocked");
    QFile(blocked).open(QIODevice::WriteOnly);
    IniFileSettingsStore store(blocked + QStringLiteral("/quillmarsh"));
    QVERIFY(!store.Save(u"QuillApp", u"S1", u"TxtC", u"1"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text());

    if (geteuid() != 0) { // permissions do not hold back root
        const QString readOnly = dir.path() + QStringLiteral("/read-only");
        QVERIFY(QDir().mkpath(readOnly));
        IniFileSettingsStore first(readOnly);
        QVERIFY(first.Save(u"QuillApp", u"S1", u"TxtC", u"1"));
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QVERIFY(!first.Save(u"QuillApp", u"S1", u"TxtC", u"2"));
        QCOMPARE(first.Read(u"QuillApp", u"S1", u"TxtC"), Text(u"1"));
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
    }
}

void SettingsFaultsTest::twoProcessesSavingLeaveACompleteFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quillapp.ini");
    QProcess first, second;
    first.start(WriterPath(), {dir.path(), "TxtC", "1", "200", "300"});
    second.start(WriterPath(), {dir.path(), "TxtC", "2", "200", "300"});
    QVERIFY(first.waitForStarted() && second.waitForStarted());
    const QRegularExpression complete(QStringLiteral("^\\[S1\\]\nTxtC=(1{200}|2{200})\n$"));
    int looks = 0;
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        if (QFile::exists(path)) {
            const QByteArray content = ReadAll(path);
            QVERIFY2(complete.match(QString::fromUtf8(content)).hasMatch(), content.constData());
            ++looks;
        }
        QCoreApplication::processEvents();
    }
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(looks > 0);
    QVERIFY(complete.match(QString::fromUtf8(ReadAll(path))).hasMatch());
}

void SettingsFaultsTest::killedSaveLeavesTheOldOrTheNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quillapp.ini");
    // Large values, so that a save takes long enough to be cut short.
    IniFileSettingsStore store(dir.path());
    QVERIFY(store.Save(u"QuillApp", u"S1", u"TxtC", Text(1 << 20, u'3')));
    auto complete = [](const QByteArray& content) {
        return content == "[S1]\nTxtC=" + QByteArray(1 << 20, '3') + "\n" ||
               content == "[S1]\nTxtC=" + QByteArray(1 << 20, '4') + "\n";
    };
    QRandomGenerator generator(7);
    for (int round = 0; round < 20; ++round) {
        QProcess writer;
        writer.start(WriterPath(), {dir.path(), "TxtC", round % 2 ? "3" : "4", "1048576", "1000"});
        QVERIFY(writer.waitForStarted());
        QThread::usleep(generator.bounded(2000, 30000));
        writer.kill();
        writer.waitForFinished();
        QVERIFY2(complete(ReadAll(path)), "file is not one complete version");
    }
}

QTEST_MAIN(SettingsFaultsTest)
#include "settings_faults_test.moc"

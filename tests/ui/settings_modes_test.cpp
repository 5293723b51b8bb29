// The modes of what the settings store creates: folders and files that are
// the user's alone, whatever the umask, while what was there keeps its mode.
#include "ui/platform/ini_file_settings_store.h"
#include "ui/qt_text.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <thread>

using namespace quill;
using namespace std::chrono_literals;

namespace
{

// The mode bits of a path, or -1 where there is nothing.
int Mode(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

bool SetMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool SaveOne(const QString& directory, TextView value = u"255")
{
    IniFileSettingsStore store(directory);
    return store.Save({u"QuillApp", u"S1", {{u"TxtC", Text(value)}}}, 0ms).saved();
}

// One save, or nothing when it has not ended within a few seconds: a save
// that never ends fails the test rather than hanging it, its thread left to
// the process's end.
std::optional<SaveResult> SaveWithin(const QString& directory)
{
    auto promise = std::make_shared<std::promise<SaveResult>>();
    std::future<SaveResult> result = promise->get_future();
    std::thread([directory, promise] {
        IniFileSettingsStore store(directory);
        promise->set_value(store.Save({u"QuillApp", u"S1", {{u"TxtC", u"255"}}}, 0ms));
    }).detach();
    if (result.wait_for(10s) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

} // namespace

class SettingsModesTest final : public QObject
{
    Q_OBJECT

private slots:
    void createdFoldersAndFilesAreTheUsersAlone_data();
    void createdFoldersAndFilesAreTheUsersAlone();
    void existingFoldersAndFilesKeepTheirModes_data();
    void existingFoldersAndFilesKeepTheirModes();
    void linksToMissingFiles_data();
    void linksToMissingFiles();

private:
    void umasks();
};

void SettingsModesTest::umasks()
{
    QTest::addColumn<int>("umask");
    QTest::newRow("umask 000") << 0000;
    QTest::newRow("umask 002") << 0002;
    QTest::newRow("umask 022") << 0022;
    QTest::newRow("umask 077") << 0077;
}

void SettingsModesTest::createdFoldersAndFilesAreTheUsersAlone_data()
{
    umasks();
}

// The store's folder and two missing folders above it, then the file and
// its lock, all made by the first save.
void SettingsModesTest::createdFoldersAndFilesAreTheUsersAlone()
{
    QFETCH(int, umask);
    QTemporaryDir root;
    const QString config = root.path() + QStringLiteral("/home/.config");
    const QString folder = config + QStringLiteral("/quillmarsh");
    const QString file = folder + QStringLiteral("/quillapp.ini");
    const mode_t before = ::umask(static_cast<mode_t>(umask));
    const auto restore = qScopeGuard([before] { ::umask(before); });

    QVERIFY(SaveOne(folder));
    QCOMPARE(Mode(root.path() + QStringLiteral("/home")), 0700);
    QCOMPARE(Mode(config), 0700);
    QCOMPARE(Mode(folder), 0700);
    QCOMPARE(Mode(file), 0600);
    QCOMPARE(Mode(IniFileSettingsStore::LockPath(file)), 0600);
    // The second save replaces the file, which keeps the mode the first gave it.
    QVERIFY(SaveOne(folder));
    QCOMPARE(Mode(file), 0600);
}

void SettingsModesTest::existingFoldersAndFilesKeepTheirModes_data()
{
    umasks();
}

// Modes the user chose, some wider and some narrower than the store's own.
void SettingsModesTest::existingFoldersAndFilesKeepTheirModes()
{
    QFETCH(int, umask);
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/quillapp.ini");
    const QString lock = IniFileSettingsStore::LockPath(file);
    QVERIFY(SaveOne(folder.path()));
    QVERIFY(SetMode(folder.path(), 0751));
    QVERIFY(SetMode(file, 0644));
    QVERIFY(SetMode(lock, 0640));
    const mode_t before = ::umask(static_cast<mode_t>(umask));
    const auto restore = qScopeGuard([before] { ::umask(before); });

    // A new file takes the old one's place, in the old one's mode.
    QVERIFY(SaveOne(folder.path(), u"65280"));
    QCOMPARE(IniFileSettingsStore(folder.path()).Read(u"QuillApp", u"S1", u"TxtC"), Text(u"65280"));
    QCOMPARE(Mode(folder.path()), 0751);
    QCOMPARE(Mode(file), 0644);
    QCOMPARE(Mode(lock), 0640);
}

void SettingsModesTest::linksToMissingFiles_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("saved");
    QTest::newRow("lock file to a missing folder")
        << QStringLiteral("quillapp.ini.lock") << QStringLiteral("nowhere/target") << false;
    QTest::newRow("lock file to a missing file")
        << QStringLiteral("quillapp.ini.lock") << QStringLiteral("elsewhere/target") << true;
    QTest::newRow("lock file to a link to a missing file")
        << QStringLiteral("quillapp.ini.lock") << QStringLiteral("second.lock") << true;
    QTest::newRow("lock file to itself")
        << QStringLiteral("quillapp.ini.lock") << QStringLiteral("quillapp.ini.lock") << false;
    QTest::newRow("settings file to a missing folder")
        << QStringLiteral("quillapp.ini") << QStringLiteral("nowhere/target") << false;
    QTest::newRow("settings file to a missing file")
        << QStringLiteral("quillapp.ini") << QStringLiteral("elsewhere/target") << true;
}

// A link in the store's folder whose file is missing: the save creates the
// file it leads to, the user's alone, or where it leads nowhere fails as
// other saves fail, naming the file and why; it never keeps on trying.
void SettingsModesTest::linksToMissingFiles()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(bool, saved);
    QTemporaryDir folder;
    const QString store = folder.path() + QStringLiteral("/store");
    QVERIFY(QDir().mkpath(store));
    QVERIFY(QDir().mkpath(store + QStringLiteral("/elsewhere")));
    QVERIFY(QFile::link(store + QLatin1Char('/') + target, store + QLatin1Char('/') + link));
    // The second link of a chain, to a missing file.
    QVERIFY(QFile::link(store + QStringLiteral("/elsewhere/second"),
                        store + QStringLiteral("/second.lock")));
    const mode_t before = ::umask(0022);
    const auto restore = qScopeGuard([before] { ::umask(before); });

    const std::optional<SaveResult> result = SaveWithin(store);
    QVERIFY2(result, "the save ends");
    QCOMPARE(result->saved(), saved);
    if (!saved) {
        QCOMPARE(ToQString(result->where), store + QStringLiteral("/quillapp.ini"));
        QVERIFY2(!result->reason.empty(), "the failure says why");
        return;
    }
    QCOMPARE(IniFileSettingsStore(store).Read(u"QuillApp", u"S1", u"TxtC"), Text(u"255"));
    const QString created = target == QStringLiteral("second.lock")
                                ? store + QStringLiteral("/elsewhere/second")
                                : store + QLatin1Char('/') + target;
    QCOMPARE(Mode(created), 0600);
}

QTEST_GUILESS_MAIN(SettingsModesTest)
#include "settings_modes_test.moc"

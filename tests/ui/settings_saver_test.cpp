#include "ui/settings_saver.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <thread>
#include <vector>

using namespace quill;
using namespace std::chrono_literals;

namespace
{

using Status = SaveResult::Status;

// A store that answers each save as scripted, Saved once the script runs
// out, and records how it was asked. While its gate is shut a save stays in
// the middle of its file work. It holds one value, which every key reads.
class ScriptedStore final : public SettingsStore
{
public:
    Text Read(TextView, TextView, TextView) const override
    {
        const std::lock_guard lock(mutex_);
        return stored_;
    }
    SaveResult Save(const SettingsChange& change, std::chrono::milliseconds wait) override
    {
        std::unique_lock lock(mutex_);
        saves_.push_back(change.section);
        waits_.push_back(wait);
        threads_.push_back(std::this_thread::get_id());
        opened_.wait(lock, [this] { return open_; });
        Status status = Status::Saved;
        if (change.section == alwaysBusy) {
            status = Status::Busy;
        } else if (!answers.empty()) {
            status = answers.front();
            answers.pop_front();
        }
        if (status == Status::Saved) {
            for (const SettingsValue& value : change.values)
                if (!value.keepIf || !value.keepIf(stored_))
                    stored_ = value.text;
            return {};
        }
        return {status, u"/home/user/.config/quillmarsh/quillapp.ini",
                status == Status::Busy ? u"held" : u"No space left on device"};
    }

    void shut()
    {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void store(Text text)
    {
        const std::lock_guard lock(mutex_);
        stored_ = std::move(text);
    }
    // The section of each save asked for, in order.
    std::vector<Text> saves() const
    {
        const std::lock_guard lock(mutex_);
        return saves_;
    }
    std::vector<std::chrono::milliseconds> waits() const
    {
        const std::lock_guard lock(mutex_);
        return waits_;
    }
    std::vector<std::thread::id> threads() const
    {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

    // Set before the first save.
    std::deque<Status> answers;
    Text alwaysBusy;

private:
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = true;
    Text stored_;
    std::vector<Text> saves_;
    std::vector<std::chrono::milliseconds> waits_;
    std::vector<std::thread::id> threads_;
};

SettingsChange Change(TextView section, TextView text = u"1")
{
    return {u"QuillApp", Text(section), {{u"Key", Text(text)}}};
}

bool IsNumber(TextView text)
{
    return !text.empty() &&
           std::ranges::all_of(text, [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// A frame, the longest a save may hold up the thread that asks for it.
constexpr auto kFrame = 20ms;

} // namespace

class SettingsSaverTest final : public QObject
{
    Q_OBJECT

private slots:
    void fileWorkRunsBesideTheCaller();
    void changeWithoutValuesIsNoSave();
    void savesAreMadeAndReportedInTheOrderTheyCame();
    void heldStorePastPatienceIsGivenUpWithOneLine();
    void failedSaveSaysSoOnceAndIsNotTriedAgain();
    void onSavedRunsOnlyWhileItsContextLives();
    void readsShowTheSavesInLine();
    void finishWaitsForTheSaveInFlight();
    void finishGivesTheHeldSavesOneLastWait();
    void saverWithASaveHeldEndsAtOnce();
};

// A save in the middle of its file work holds up neither the caller nor its
// event loop; the caller hears of it from its own thread once it is made.
void SettingsSaverTest::fileWorkRunsBesideTheCaller()
{
    ScriptedStore store;
    store.shut();
    SettingsSaver saver(store);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    QThread* ranOn = nullptr;
    QElapsedTimer asked;
    asked.start();
    saver.save(Change(u"S1"), this, [&ranOn] { ranOn = QThread::currentThread(); });
    QVERIFY(asked.elapsed() < kFrame.count());
    QTRY_COMPARE(store.saves().size(), std::size_t{1});
    QTest::qWait(50);
    QVERIFY(saver.pending());
    QCOMPARE(saved.count(), 0);

    store.open();
    QTRY_VERIFY(!saver.pending());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(ranOn, QThread::currentThread());
    QVERIFY(store.threads().front() != std::this_thread::get_id());
}

void SettingsSaverTest::changeWithoutValuesIsNoSave()
{
    ScriptedStore store;
    SettingsSaver saver(store);
    saver.save({u"QuillApp", u"S1", {}}, this, {});
    QVERIFY(!saver.pending());
    QTest::qWait(50);
    QVERIFY(store.saves().empty());
}

// Saves that find the store held wait their turn: the ones behind are neither
// made nor reported before them.
void SettingsSaverTest::savesAreMadeAndReportedInTheOrderTheyCame()
{
    ScriptedStore store;
    store.answers = {Status::Busy, Status::Busy, Status::Busy};
    SettingsSaver saver(store);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    std::vector<Text> ran;
    for (TextView section : {u"S2", u"S1", u"S3"})
        saver.save(Change(section), this, [&ran, section] { ran.emplace_back(section); });
    QVERIFY(saver.pending());

    QTRY_VERIFY(!saver.pending());
    QCOMPARE(store.saves(), (std::vector<Text>{u"S2", u"S2", u"S2", u"S2", u"S1", u"S3"}));
    QCOMPARE(ran, (std::vector<Text>{u"S2", u"S1", u"S3"}));
    QCOMPARE(saved.count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(saved.at(i).at(0).value<SettingsChange>().section, ran[std::size_t(i)]);
}

void SettingsSaverTest::heldStorePastPatienceIsGivenUpWithOneLine()
{
    ScriptedStore store;
    store.alwaysBusy = u"S2";
    SettingsSaver saver(store, 100ms);
    QSignalSpy failed(&saver, &SettingsSaver::failed);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    bool ran = false;
    const QString line = QStringLiteral("Quillmarsh: settings not saved in "
                                        "/home/user/.config/quillmarsh/quillapp.ini: held (given "
                                        "up after 0.1 s)");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
    saver.save(Change(u"S2"), this, [&ran] { ran = true; });
    saver.save(Change(u"S1"), this, {});
    QTRY_VERIFY(!saver.pending());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(1).toString(), line);
    QVERIFY(!ran);
    // The save behind it is made all the same.
    QCOMPARE(saved.count(), 1);
    QVERIFY(store.saves().size() > 2);
}

void SettingsSaverTest::failedSaveSaysSoOnceAndIsNotTriedAgain()
{
    ScriptedStore store;
    store.answers = {Status::Failed};
    SettingsSaver saver(store);
    QSignalSpy failed(&saver, &SettingsSaver::failed);
    QTest::ignoreMessage(QtWarningMsg, "Quillmarsh: settings not saved in "
                                       "/home/user/.config/quillmarsh/quillapp.ini: No space left "
                                       "on device");
    saver.save(Change(u"S1"), this, {});
    QTRY_VERIFY(!saver.pending());
    QCOMPARE(failed.count(), 1);
    QTest::qWait(100);
    QCOMPARE(store.saves().size(), std::size_t{1});
}

// A window that closed while its save waited is gone when the save is made.
void SettingsSaverTest::onSavedRunsOnlyWhileItsContextLives()
{
    ScriptedStore store;
    store.answers = {Status::Busy};
    SettingsSaver saver(store);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    auto* window = new QObject;
    bool ran = false;
    saver.save(Change(u"S2"), window, [&ran] { ran = true; });
    delete window;
    QTRY_VERIFY(!saver.pending());
    QCOMPARE(saved.count(), 1);
    QVERIFY(!ran);
}

// A window that closes and opens again at once reads what it saved, names in
// any case, a value that keeps what is stored included.
void SettingsSaverTest::readsShowTheSavesInLine()
{
    ScriptedStore store;
    store.store(u"7");
    store.shut();
    SettingsSaver saver(store);
    const SettingsStore& reads = saver.store();
    saver.save(Change(u"S2", u"255"), this, {});
    QCOMPARE(reads.Read(u"quillapp", u"s2", u"KEY"), Text(u"255"));
    QCOMPARE(reads.Read(u"QuillApp", u"S1", u"Key"), Text(u"7"));
    QCOMPARE(reads.Read(u"QuillApp", u"S2", u"Other"), Text(u"7"));

    SettingsChange keep = Change(u"S2", u"9");
    keep.values.front().keepIf = IsNumber;
    saver.save(keep, this, {});
    QCOMPARE(reads.Read(u"QuillApp", u"S2", u"Key"), Text(u"255"));

    store.open();
    QTRY_VERIFY(!saver.pending());
    QCOMPARE(reads.Read(u"QuillApp", u"S2", u"Key"), Text(u"255"));
    QCOMPARE(store.saves().size(), std::size_t{2});
}

// At the end of the program the saves still in line, the one in the middle of
// its file work first, are made and reported before finish() returns.
void SettingsSaverTest::finishWaitsForTheSaveInFlight()
{
    ScriptedStore store;
    store.shut();
    SettingsSaver saver(store);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    saver.save(Change(u"S2"), this, {});
    saver.save(Change(u"S1"), this, {});
    QTRY_COMPARE(store.saves().size(), std::size_t{1});
    std::thread opener([&store] {
        std::this_thread::sleep_for(100ms);
        store.open();
    });
    saver.finish();
    opener.join();
    QVERIFY(!saver.pending());
    QCOMPARE(store.saves(), (std::vector<Text>{u"S2", u"S1"}));
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.at(0).at(0).value<SettingsChange>().section, Text(u"S2"));
}

// A held save gets one more wait at the end, of up to the patience from then
// on however long it waited before; what is still held then is given up.
void SettingsSaverTest::finishGivesTheHeldSavesOneLastWait()
{
    ScriptedStore store;
    store.alwaysBusy = u"S2";
    constexpr auto kPatience = 400ms;
    SettingsSaver saver(store, kPatience);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    QSignalSpy failed(&saver, &SettingsSaver::failed);
    saver.save(Change(u"S2"), this, {});
    saver.save(Change(u"S1"), this, {});
    QTest::qWait(300);
    QVERIFY(saver.pending());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Quillmarsh: .*: held \\(given up")));
    QElapsedTimer finishing;
    finishing.start();
    saver.finish();
    QVERIFY(finishing.elapsed() >= (kPatience - 10ms).count());
    QVERIFY(!saver.pending());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(store.saves().back(), Text(u"S1"));
}

// A saver that goes while its save waits for the store ends its thread
// without waiting out the patience, and reports nothing.
void SettingsSaverTest::saverWithASaveHeldEndsAtOnce()
{
    ScriptedStore store;
    store.alwaysBusy = u"S2";
    bool ran = false;
    QElapsedTimer ending;
    {
        SettingsSaver saver(store, 60s);
        saver.save(Change(u"S2"), this, [&ran] { ran = true; });
        QTRY_VERIFY(!store.saves().empty());
        ending.start();
    }
    QVERIFY(ending.elapsed() < 10000);
    QTest::qWait(50);
    QVERIFY(!ran);
}

QTEST_MAIN(SettingsSaverTest)
#include "settings_saver_test.moc"

#include "ui/settings_saver.h"

#include <deque>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <vector>

using namespace quill;
using namespace std::chrono_literals;

namespace
{

using Status = SaveResult::Status;

// A store that answers each save as scripted, Saved once the script runs
// out, and records how it was asked.
class ScriptedStore final : public SettingsStore
{
public:
    Text Read(TextView, TextView, TextView) const override { return {}; }
    SaveResult Save(const SettingsChange& change, std::chrono::milliseconds wait) override
    {
        saves.push_back(change.section);
        waits.push_back(wait);
        Status status = Status::Saved;
        if (!answers.empty()) {
            status = answers.front();
            answers.pop_front();
        }
        if (status == Status::Saved)
            return {};
        return {status, u"/home/user/.config/quillmarsh/quillapp.ini",
                status == Status::Busy ? u"held" : u"No space left on device"};
    }

    std::deque<Status> answers;
    std::vector<Text> saves; // the section of each save asked for
    std::vector<std::chrono::milliseconds> waits;
};

SettingsChange Change(TextView section)
{
    return {u"QuillApp", Text(section), {{u"Key", u"1"}}};
}

// A frame, the longest a save may hold up the thread that asks for it.
constexpr auto kFrame = 20ms;

} // namespace

class SettingsSaverTest final : public QObject
{
    Q_OBJECT

private slots:
    void freeStoreSavesAtOnce();
    void changeWithoutValuesIsNoSave();
    void heldStoreIsTriedAgainInOrder();
    void heldStorePastPatienceIsGivenUpWithOneLine();
    void failedSaveSaysSoOnceAndIsNotTriedAgain();
    void onSavedRunsOnlyWhileItsContextLives();
    void finishGivesTheHeldSavesOneLastWait();
};

void SettingsSaverTest::freeStoreSavesAtOnce()
{
    ScriptedStore store;
    SettingsSaver saver(store);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    bool ran = false;
    saver.save(Change(u"S1"), this, [&ran] { ran = true; });
    QVERIFY(!saver.pending());
    QVERIFY(ran);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(store.saves, std::vector<Text>{u"S1"});
    QVERIFY(store.waits.front() < kFrame);
}

void SettingsSaverTest::changeWithoutValuesIsNoSave()
{
    ScriptedStore store;
    SettingsSaver saver(store);
    saver.save({u"QuillApp", u"S1", {}}, this, {});
    QVERIFY(store.saves.empty());
    QVERIFY(!saver.pending());
}

// Saves that find the store held wait their turn, in the order they came,
// and no try waits for the store as long as a frame.
void SettingsSaverTest::heldStoreIsTriedAgainInOrder()
{
    ScriptedStore store;
    store.answers = {Status::Busy, Status::Busy, Status::Busy};
    SettingsSaver saver(store);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    saver.save(Change(u"S2"), this, {});
    saver.save(Change(u"S1"), this, {});
    QVERIFY(saver.pending());
    QCOMPARE(store.saves, std::vector<Text>{u"S2"});

    QTRY_VERIFY(!saver.pending());
    QCOMPARE(store.saves, (std::vector<Text>{u"S2", u"S2", u"S2", u"S2", u"S1"}));
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.at(0).at(0).value<SettingsChange>().section, Text(u"S2"));
    for (std::chrono::milliseconds wait : store.waits)
        QVERIFY(wait < kFrame);
}

void SettingsSaverTest::heldStorePastPatienceIsGivenUpWithOneLine()
{
    ScriptedStore store;
    store.answers.assign(100000, Status::Busy);
    SettingsSaver saver(store, 100ms);
    QSignalSpy failed(&saver, &SettingsSaver::failed);
    bool ran = false;
    const QString line = QStringLiteral("Quillmarsh: settings not saved in "
                                        "/home/user/.config/quillmarsh/quillapp.ini: held (given "
                                        "up after 0.1 s)");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
    saver.save(Change(u"S2"), this, [&ran] { ran = true; });
    QTRY_VERIFY(!saver.pending());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(1).toString(), line);
    QVERIFY(!ran);
    QVERIFY(store.saves.size() > 1);
}

void SettingsSaverTest::failedSaveSaysSoOnceAndIsNotTriedAgain()
{
    ScriptedStore store;
    store.answers = {Status::Failed};
    SettingsSaver saver(store);
    QTest::ignoreMessage(QtWarningMsg, "Quillmarsh: settings not saved in "
                                       "/home/user/.config/quillmarsh/quillapp.ini: No space left "
                                       "on device");
    saver.save(Change(u"S1"), this, {});
    QVERIFY(!saver.pending());
    QTest::qWait(100);
    QCOMPARE(store.saves.size(), std::size_t{1});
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

// At the end of the program a held save gets one more wait of up to the
// patience; what is still held then is given up.
void SettingsSaverTest::finishGivesTheHeldSavesOneLastWait()
{
    ScriptedStore store;
    store.answers = {Status::Busy, Status::Busy};
    SettingsSaver saver(store, 2000ms);
    QSignalSpy saved(&saver, &SettingsSaver::saved);
    saver.save(Change(u"S2"), this, {});
    saver.save(Change(u"S1"), this, {});
    QVERIFY(saver.pending());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Quillmarsh: .*: held \\(given up")));
    saver.finish();
    QVERIFY(!saver.pending());
    // S2 waited for the rest of the patience and was given up; S1 was saved.
    QCOMPARE(store.saves, (std::vector<Text>{u"S2", u"S2", u"S1"}));
    QVERIFY(store.waits[1] > 1000ms);
    QCOMPARE(saved.count(), 1);
}

QTEST_MAIN(SettingsSaverTest)
#include "settings_saver_test.moc"

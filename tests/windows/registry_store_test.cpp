// The Windows settings store: values in the registry where Visual Basic keeps
// them, read back by the next run, and its faults.
#include "tests/ui/test_support.h"
#include "ui/colours/colours_window.h"
#include "ui/pad_view.h"
#include "ui/platform/registry_settings_store.h"
#include "ui/swatch.h"

#include <QTest>
#include <thread>
#include <windows.h>
// After windows.h, whose declarations it needs.
#include <sddl.h>

using namespace quill;

namespace
{

// Red sits in the low byte of the stored number, so this colour is saved as the text 255.
const ColourValue kRed = ColourValue::Rgb(0xFF, 0, 0);
// Green sits one byte higher: 0x80 is 128, and 128 * 256 gives the stored text 32768.
const ColourValue kGreen = ColourValue::Rgb(0, 0x80, 0);

// A key of its own below HKEY_CURRENT_USER for each test, removed after it.
class TestRoot final
{
public:
    // The process ID keeps two test runs at the same time apart, and the counter keeps the tests
    // of one run apart. The key is not created here, so a test can check that a refused save
    // leaves even the root missing.
    TestRoot()
        : path_(L"Software\\Quillmarsh tests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count_))
    {
        // Process IDs are used again, so a run that ended early may have left values under this
        // very name.
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    }
    ~TestRoot() { RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }
    const std::wstring& path() const { return path_; }
    std::wstring section(const wchar_t* application, const wchar_t* section) const
    {
        return path_ + L"\\" + application + L"\\" + section;
    }

private:
    static inline int count_ = 0;
    std::wstring path_;
};

// The REG_SZ value as the registry holds it, or "<type N>" for another type
// and "<none>" where there is none.
QString RawValue(const std::wstring& key, const wchar_t* name)
{
    // Receives the type found, which is what lets a foreign value be told from a missing one.
    DWORD type = 0;
    wchar_t data[256] = {};
    DWORD bytes = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, data, &bytes) !=
        ERROR_SUCCESS)
        return QStringLiteral("<none>");
    // A REG_DWORD, for example, comes out as "<type 4>".
    if (type != REG_SZ)
        return QStringLiteral("<type %1>").arg(type);
    return QString::fromWCharArray(data);
}

// Saves a single value without waiting for the lock. A false result covers a busy store as well as
// a failed save; a test that must tell them apart calls Save itself.
bool SaveOne(RegistrySettingsStore& store, TextView application, TextView section, TextView key,
             TextView text)
{
    return store
        .Save(SettingsChange{Text(application), Text(section), {{Text(key), Text(text)}}},
              std::chrono::milliseconds(0))
        .saved();
}

// Opens the key without creating it, so the check does not disturb what it looks for. Any failure
// to open counts as missing.
bool KeyExists(const std::wstring& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

} // namespace

// Qt Test runs each private slot as a test. Each one makes its own TestRoot before its store, so
// the store is destroyed first and the key is removed after it.
class RegistryStoreTest final : public QObject
{
    Q_OBJECT

private slots:
    void valuesLiveWhereVisualBasicKeepsThem();
    void namesCompareWithoutRegardToCase();
    void missingOrForeignValuesReadEmpty();
    void valuesOfOneSaveAreWrittenTogether();
    void aSaveWaitsForAnotherCopysSave();
    void namesThatReachIntoOtherKeysAreRefused();
    void readOnlyKeyFailsOnlyTheSavesThatChangeSomething();
    void coloursAreReadBackAfterARestart();
};

void RegistryStoreTest::valuesLiveWhereVisualBasicKeepsThem()
{
    // Only the path is asked of the store with the default root; the save below goes to the test's
    // own key, so the user's real settings stay untouched.
    QCOMPARE(RegistrySettingsStore().sectionPath(u"QuillApp", u"S1"),
             std::wstring(L"Software\\VB and VBA Program Settings\\QuillApp\\S1"));
    TestRoot root;
    RegistrySettingsStore store(root.path());
    QVERIFY(SaveOne(store, u"QuillApp", u"S1", u"TxtC", u"-2147483640"));
    // Reads past the store: Save and Read could agree with each other and still use the wrong
    // place or type.
    QCOMPARE(RawValue(root.section(L"QuillApp", L"S1"), L"TxtC"), QStringLiteral("-2147483640"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text(u"-2147483640"));
}

void RegistryStoreTest::namesCompareWithoutRegardToCase()
{
    TestRoot root;
    RegistrySettingsStore store(root.path());
    QVERIFY(SaveOne(store, u"QuillApp", u"S1", u"TxtBC", u"255"));
    // Application, section and value name all differ in case from what was saved.
    QCOMPARE(store.Read(u"quillapp", u"s1", u"TxtBc"), Text(u"255"));
    // Another spelling must overwrite the value, so the first spelling now reads 65280 instead of
    // 255.
    QVERIFY(SaveOne(store, u"QUILLAPP", u"s1", u"txtbc", u"65280"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtBC"), Text(u"65280"));
    // One value, not two.
    HKEY key = nullptr;
    QCOMPARE(RegOpenKeyExW(HKEY_CURRENT_USER, root.section(L"QuillApp", L"S1").c_str(), 0, KEY_READ,
                           &key),
             LONG(ERROR_SUCCESS));
    // Only the number of values is asked for; a second value under the other spelling would make
    // it 2.
    DWORD values = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    QCOMPARE(values, DWORD(1));
}

void RegistryStoreTest::missingOrForeignValuesReadEmpty()
{
    TestRoot root;
    RegistrySettingsStore store(root.path());
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text());
    // Reading must not create the keys it looks in.
    QVERIFY(!KeyExists(root.path() + L"\\QuillApp"));
    // Now the section exists but TxtC does not; the read of S2 after it covers a missing section
    // beside an existing one.
    QVERIFY(SaveOne(store, u"QuillApp", u"S1", u"TxtBC", u"1"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text());
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic1"), Text());

    // A value another program stored as a number, not as text.
    const DWORD number = 255;
    QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, root.section(L"QuillApp", L"S1").c_str(), L"TxtC",
                             REG_DWORD, &number, sizeof number),
             LONG(ERROR_SUCCESS));
    // The number is not turned into the text "255": a value of another type reads like a missing
    // one.
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text());
    // The next save replaces it with text.
    QVERIFY(SaveOne(store, u"QuillApp", u"S1", u"TxtC", u"16"));
    // The raw value shows that the type changed as well; had it stayed a number, this would be
    // "<type 4>".
    QCOMPARE(RawValue(root.section(L"QuillApp", L"S1"), L"TxtC"), QStringLiteral("16"));
}

void RegistryStoreTest::valuesOfOneSaveAreWrittenTogether()
{
    TestRoot root;
    RegistrySettingsStore store(root.path());
    const SettingsChange pair{u"QuillApp", u"S2", {{u"Pic1", u"255"}, {u"Pic2", u"65280"}}};
    QVERIFY(store.Save(pair, std::chrono::milliseconds(0)).saved());
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic1"), Text(u"255"));
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic2"), Text(u"65280"));
    // A value that cannot be stored (a NUL inside) fails the whole save
    // before anything is written.
    const SettingsChange bad{u"QuillApp",
                             u"S2",
                             {{u"Pic1", u"1"},
                              {u"Pic2", Text(u"1\0"
                                             u"2",
                                             3)}}};
    // The text for Pic2 is three units long: 1, NUL, 2. Its length is passed because a plain
    // literal would end at the NUL, and the literal is split because \02 would be read as one
    // octal escape.
    const SaveResult result = store.Save(bad, std::chrono::milliseconds(0));
    QCOMPARE(result.status, SaveResult::Status::Failed);
    QVERIFY(!result.reason.empty());
    // Pic1 stands before the bad value in the change, so its old 255 shows that the values are
    // checked before the first write.
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic1"), Text(u"255"));
    // A value that keepIf accepts stays as it is stored.
    const SettingsChange keep{
        u"QuillApp",
        u"S2",
        {{u"Pic1", u"0", [](TextView stored) { return stored == u"255"; }}, {u"Pic2", u"0"}}};
    // For Pic1 the stored 255 satisfies keepIf, so the offered 0 is dropped. Pic2 has no such test
    // and goes from 65280 to 0 in the same save.
    QVERIFY(store.Save(keep, std::chrono::milliseconds(0)).saved());
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic1"), Text(u"255"));
    QCOMPARE(store.Read(u"QuillApp", u"S2", u"Pic2"), Text(u"0"));
}

void RegistryStoreTest::aSaveWaitsForAnotherCopysSave()
{
    TestRoot root;
    RegistrySettingsStore store(root.path());
    // Another copy of the program in the middle of a save holds the lock.
    HANDLE holding = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Both events are manual-reset and stay set once signalled, so neither thread can miss a
    // signal that comes before its wait.
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The lock needs a thread of its own: a Windows mutex belongs to a thread, and the owner may
    // take it again, so holding it on the test's thread would not block the save.
    std::thread other([&] {
        // The name has to be the one the store locks, or the save below would not find it busy.
        HANDLE lock = CreateMutexW(nullptr, FALSE, L"Local\\QuillmarshSettingsSave");
        WaitForSingleObject(lock, INFINITE);
        // Signalled only once the mutex is owned, so the save below is certain to meet a held
        // lock.
        SetEvent(holding);
        WaitForSingleObject(release, INFINITE);
        ReleaseMutex(lock);
        CloseHandle(lock);
    });
    WaitForSingleObject(holding, INFINITE);
    const SettingsChange change{u"QuillApp", u"S1", {{u"TxtC", u"1"}}};
    // With no time to wait, the save must give up at once and report busy.
    const SaveResult busy = store.Save(change, std::chrono::milliseconds(0));
    // The thread is released and joined before any check. A failing QVERIFY returns from the test,
    // and destroying a std::thread that is still joinable ends the whole process.
    SetEvent(release);
    other.join();
    CloseHandle(holding);
    CloseHandle(release);
    QVERIFY(busy.busy());
    // The busy save left nothing behind.
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text());
    // The same change object can be saved again. The join has already freed the lock, so the
    // second is only an upper limit.
    QVERIFY(store.Save(change, std::chrono::milliseconds(1000)).saved());
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text(u"1"));
}

void RegistryStoreTest::namesThatReachIntoOtherKeysAreRefused()
{
    TestRoot root;
    RegistrySettingsStore store(root.path());
    // A backslash separates registry keys, so a name containing one would lead to another key than
    // the one named.
    QVERIFY(!SaveOne(store, u"QuillApp", u"S1\\..\\Other", u"TxtC", u"1"));
    QVERIFY(!SaveOne(store, u"Quill\\App", u"S1", u"TxtC", u"1"));
    QVERIFY(!SaveOne(store, u"QuillApp", u"", u"TxtC", u"1"));
    // Not even the root was created, so the names are refused before any key is opened for
    // writing.
    QVERIFY(!KeyExists(root.path()));
    QCOMPARE(store.Read(u"QuillApp", u"S1\\..\\S1", u"TxtC"), Text());
}

// A key that cannot be written shows what a save writes: nothing when the
// values are already stored, so only a save that changes one fails.
void RegistryStoreTest::readOnlyKeyFailsOnlyTheSavesThatChangeSomething()
{
    TestRoot root;
    RegistrySettingsStore store(root.path());
    // Stores the value while the key can still be written; the later saves are measured against
    // this 1.
    QVERIFY(SaveOne(store, u"QuillApp", u"S1", u"TxtC", u"1"));
    const std::wstring section = root.section(L"QuillApp", L"S1");
    HKEY key = nullptr;
    // WRITE_DAC is the right needed to replace the key's access list below.
    QCOMPARE(RegOpenKeyExW(HKEY_CURRENT_USER, section.c_str(), 0, WRITE_DAC | KEY_READ, &key),
             LONG(ERROR_SUCCESS));
    // Everyone may read the key; nobody may change it.
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    // The P protects the list from inheritance; without it, entries of the parent key could grant
    // write access again.
    QVERIFY(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr));
    const LONG applied = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, readOnly);
    // The conversion allocates the descriptor with LocalAlloc. It and the key are released before
    // the result is checked, as a failing check leaves the test.
    LocalFree(readOnly);
    RegCloseKey(key);
    QCOMPARE(applied, LONG(ERROR_SUCCESS));
    HKEY writable = nullptr;
    // Tries the write access itself: if the key still opens for writing, the refusals expected
    // below cannot be tested here.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, section.c_str(), 0, KEY_SET_VALUE, &writable) ==
        ERROR_SUCCESS) {
        RegCloseKey(writable);
        QSKIP("this system does not enforce the access rights of registry keys");
    }
    QVERIFY(SaveOne(store, u"QuillApp", u"S1", u"TxtC", u"1"));
    // Other spellings of the names find the same stored value, so there is still nothing to write.
    QVERIFY(SaveOne(store, u"quillapp", u"s1", u"txtc", u"1"));
    QVERIFY(!SaveOne(store, u"QuillApp", u"S1", u"TxtC", u"2"));
    QCOMPARE(store.Read(u"QuillApp", u"S1", u"TxtC"), Text(u"1"));
}

void RegistryStoreTest::coloursAreReadBackAfterARestart()
{
    TestRoot root;
    ScriptedColourDialogs dialogs;
    // Starts one run of the program on the given store, with a fixed clock and scripted colour
    // dialogs, so that only the store carries anything from one run to the next.
    auto run = [&](RegistrySettingsStore& store) {
        return std::make_unique<Program>(
            ProgramOptions{{},
                           QLocale(QLocale::English, QLocale::UnitedStates),
                           [] { return QTime(14, 5, 9); },
                           &dialogs,
                           SettingsSaver::kPatience,
                           1252,
                           &store});
    };
    {
        RegistrySettingsStore store(root.path());
        auto program = run(store);
        MainWindow& window = program->window();
        window.show();
        window.findChild<QAction*>(QStringLiteral("mnusave"))->trigger();
        auto* colours = qobject_cast<ColoursWindow*>(window.toolWindow("mnusave"));
        QVERIFY(colours);
        // The answer is set before the click, because the click runs the dialog to its end.
        dialogs.confirm(kRed);
        Click(colours->swatch("Picture1"));
        dialogs.confirm(kGreen);
        Click(colours->swatch("Picture2"));
        // Closing the colours window is what saves its swatches.
        colours->close();
        window.close();
    }
    // By now the first program and its store are gone, and the registry is read directly. Red is
    // 255 and green 128 * 256 = 32768, the same pair in both sections.
    QCOMPARE(RawValue(root.section(L"QuillApp", L"S1"), L"TxtC"), QStringLiteral("255"));
    QCOMPARE(RawValue(root.section(L"QuillApp", L"S1"), L"TxtBC"), QStringLiteral("32768"));
    QCOMPARE(RawValue(root.section(L"QuillApp", L"S2"), L"Pic1"), QStringLiteral("255"));
    QCOMPARE(RawValue(root.section(L"QuillApp", L"S2"), L"Pic2"), QStringLiteral("32768"));

    // The next run, on a store opened afresh.
    RegistrySettingsStore store(root.path());
    auto program = run(store);
    // The pad has its colours before the window is shown and before the colours window is opened.
    QCOMPARE(program->window().pad()->textColour(), kRed);
    QCOMPARE(program->window().pad()->backgroundColour(), kGreen);
    program->window().show();
    program->window().findChild<QAction*>(QStringLiteral("mnusave"))->trigger();
    auto* colours = qobject_cast<ColoursWindow*>(program->window().toolWindow("mnusave"));
    QVERIFY(colours);
    // The swatches take their colours from the store as well, not from their white and black
    // defaults.
    QCOMPARE(colours->swatch("Picture1")->colour(), kRed);
    QCOMPARE(colours->swatch("Picture2")->colour(), kGreen);
}

// The include below brings in the meta-object code of the test class, which is needed here because
// a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(RegistryStoreTest)
#include "registry_store_test.moc"

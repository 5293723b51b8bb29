/*
 * Lets UI tests drive the whole program from its menu and hold what they see against fixed tables.
 * The fixture builds a program on its own folder, with a fixed clock and locale and with colour
 * dialogs that answer from a script. A test opens a tool through its menu action, and the same
 * name then finds the window. The free functions at the end gather the actual side of a
 * comparison, such as the focus order, or put a setting in place beforehand.
 */
#include "test_support.h"

#include "ui/pad_view.h"
#include "ui/qt_text.h"
#include "ui/tool_window.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

namespace quill
{

// Stands in for a colour dialog without showing anything. It refers back to the script that made
// it, so the script must outlive it.
class ScriptedColourDialogs::Dialog final : public ColourDialog
{
public:
    explicit Dialog(ScriptedColourDialogs& script) : script_(script) {}
    void setTitle(const QString& title) override { title_ = title; }
    bool exec() override
    {
        // Noted before the answer is looked up, so entry i of titles and of selected belong to the
        // same showing, even one that was cancelled or had no answer. The colour noted is the one
        // held before this answer: black at first, later the last one confirmed.
        script_.titles << title_;
        script_.selected.push_back(colour_);
        if (script_.answers_.empty()) {
            qWarning("colour dialog shown with no answer scripted");
            return false;
        }
        // Copied, since pop_front() would leave a reference to the front dangling.
        Answer answer = script_.answers_.front();
        script_.answers_.pop_front();
        if (answer.confirmed)
            colour_ = answer.colour;
        return answer.confirmed;
    }
    ColourValue colour() const override { return colour_; }

private:
    ScriptedColourDialogs& script_;
    QString title_;
    ColourValue colour_ = kBlack;
};

// Counts dialogs made, whereas titles grows only when one is run.
std::unique_ptr<ColourDialog> ScriptedColourDialogs::create(QWidget*)
{
    ++created;
    return std::make_unique<Dialog>(*this);
}

// The folder's path is read here, so dir_ must be declared before program_: members are built in
// the order of their declaration.
MainWindowFixture::MainWindowFixture(std::chrono::milliseconds patience)
    : program_({dir_.path(), QLocale(QLocale::English, QLocale::UnitedStates),
                [] { return QTime(14, 5, 9); }, &dialogs_, patience, 1252, nullptr, &alerts_})
{
}

MainWindowFixture::~MainWindowFixture() = default;

MainWindow& MainWindowFixture::start()
{
    return program_.restart();
}

// Replaces the whole file. A failed open marks the test failed but returns only from here, so the
// caller runs on.
void MainWindowFixture::writeSettingsFile(const QByteArray& content)
{
    QFile file(dir_.path() + QStringLiteral("/quillapp.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QAction* MainWindowFixture::action(const char* name) const
{
    return window().findChild<QAction*>(QLatin1String(name));
}

// Goes through the menu table to the action's object name; null when the table lacks the command.
QAction* MainWindowFixture::action(MenuCommand command) const
{
    const auto entries = MainMenuEntries();
    const auto entry = std::ranges::find(entries, command, &MenuEntry::command);
    return entry == entries.end() ? nullptr : action(entry->name);
}

// Returns null when the action or its window is missing, so callers check before use.
ToolWindow* MainWindowFixture::open(const char* menuItem, std::source_location caller)
{
    // QVERIFY returns without a value, which a function returning a pointer can't do; calling
    // qVerify directly also reports a failure at the test's own line.
    auto check = [&caller](bool ok, const char* what) {
        return QTest::qVerify(ok, "MainWindowFixture::open", what, caller.file_name(),
                              static_cast<int>(caller.line()));
    };
    QAction* command = action(menuItem);
    if (!check(command != nullptr, "the menu holds the tool's command"))
        return nullptr;
    command->trigger();
    ToolWindow* toolWindow = window().toolWindow(menuItem);
    if (!check(toolWindow != nullptr, "the command opened the tool's window"))
        return nullptr;
    // The window is returned even when these fail, so the test goes on to
    // report what else is wrong instead of stopping at a null pointer.
    if (check(toolWindow->isVisible(), "the tool's window is shown")) {
        toolWindow->activateWindow();
        check(QTest::qWaitFor([toolWindow] { return toolWindow->isActiveWindow(); }),
              "the tool's window became active");
    }
    return toolWindow;
}

Text MainWindowFixture::padText() const
{
    return window().pad()->text();
}

// Of each three sizes, the second is 1.5 times the first with halves rounded up, and the third is
// double: 297 gives 446 and 594. Each focus list ends on the name it began with, so it also covers
// Tab wrapping round.
const std::vector<ExpectedToolWindow>& ExpectedToolWindows()
{
    static const std::vector<ExpectedToolWindow> windows = {
        {"mnus2s",
         "Form2",
         "String Middle",
         {{{297, 107}, {446, 161}, {594, 214}}},
         {"Text1", "Text2", "Command2", "Text3", "Text4", "Text1"}},
        {"mnustrb4",
         "Form3",
         "String After",
         {{{266, 84}, {399, 126}, {532, 168}}},
         {"Text1", "Text2", "Text3", "Command1", "Text1"}},
        {"straf",
         "Form4",
         "String Before",
         {{{265, 84}, {398, 126}, {530, 168}}},
         {"Text1", "Text2", "Text3", "Command1", "Text1"}},
        {"mnustrnlnght",
         "Form5",
         "Start And Length",
         {{{210, 83}, {315, 125}, {420, 166}}},
         {"Text1", "Text2", "Text3", "Command1", "Text4", "Text1"}},
        {"mnurplestr",
         "Form6",
         "Replace String",
         {{{217, 107}, {326, 161}, {434, 214}}},
         {"Text1", "Text2", "Text3", "Text4", "Command1", "Text1"}},
        {"mnuhxtovbcode",
         "Form7",
         "Hex To vb Code",
         {{{313, 178}, {470, 267}, {626, 356}}},
         {"Text1", "Command1", "Text1"}},
        {"mnutxrtovc",
         "Form8",
         "Text To vb Code",
         {{{313, 178}, {470, 267}, {626, 356}}},
         {"Command1", "Text1", "Command1"}},
        {"mnugetcount",
         "Form9",
         "Get Count",
         {{{281, 34}, {422, 51}, {562, 68}}},
         {"Text1", "Command1", "Text1"}},
        {"mnucal",
         "Form10",
         "Calculate",
         {{{299, 59}, {449, 89}, {598, 118}}},
         {"Text1", "Text2", "Command1", "Text3", "Text1"}},
        {"mnusave",
         "Form11",
         "Colors",
         {{{130, 58}, {195, 87}, {260, 116}}},
         {"Picture1", "Picture2", "Picture1"}},
    };
    return windows;
}

// Each row is depth, caption and object name; a row belongs to the nearest shallower one above it.
QStringList ExpectedMenu()
{
    return {
        "0|File|mnufle",
        "1|Clear|mnuclr",
        "1|Colors|mnusave",
        "1|-|mnusepr",
        "1|Exit|mnuexit",
        "0|Packet Help|mnuopts",
        "1|Parse|mnuprse",
        "2|String Middle|mnus2s",
        "2|String After|mnustrb4",
        "2|String Before|straf",
        "2|Start And Length|mnustrnlnght",
        "2|Replace String|mnurplestr",
        "1|-|sep1mnu",
        "1|Packet Coding|mnupacktcoding",
        "2|Hex To vb Code|mnuhxtovbcode",
        "2|Text To vb Code|mnutxrtovc",
        "2|Get Count|mnugetcount",
        "1|Calculate|mnucal",
    };
}

// Compares the characters, not the pointers. The result points into the table's rows, or is null
// when no name matches.
const ControlRow* FindRow(const WindowTable& table, const char* name)
{
    for (const ControlRow& row : table.controls)
        if (qstrcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

QStringList TabOrder(QWidget* window, int presses)
{
    QStringList names;
    // Some platforms hand the focus to the active window's widget a moment
    // after they activate the window.
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; });
    // The name is taken before the key is pressed, so three presses list the starting widget and
    // the next two stops. Without a focus widget the window itself gets the key.
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        names << (focus ? focus->objectName() : QStringLiteral("<none>"));
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
    }
    return names;
}

void Click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Makes line ends visible, so that texts differing only in them can be told apart in a failure
// message.
QString Show(TextView text)
{
    QString shown = ToQString(text);
    shown.replace(QLatin1String("\r"), QLatin1String("\\r"))
        .replace(QLatin1String("\n"), QLatin1String("\\n"));
    return shown;
}

// Saves on the calling thread, so the outcome is known on return.
bool SaveValue(SettingsStore& store, TextView application, TextView section, TextView key,
               TextView value)
{
    const SettingsChange change{Text(application), Text(section), {{Text(key), Text(value)}}};
    return store.Save(change, SettingsSaver::kPatience).saved();
}

} // namespace quill

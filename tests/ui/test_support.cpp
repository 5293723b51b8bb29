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

class ScriptedColourDialogs::Dialog final : public ColourDialog
{
public:
    explicit Dialog(ScriptedColourDialogs& script) : script_(script) {}
    void setTitle(const QString& title) override { title_ = title; }
    bool exec() override
    {
        script_.titles << title_;
        script_.selected.push_back(colour_);
        if (script_.answers_.empty()) {
            qWarning("colour dialog shown with no answer scripted");
            return false;
        }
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

std::unique_ptr<ColourDialog> ScriptedColourDialogs::create(QWidget*)
{
    ++created;
    return std::make_unique<Dialog>(*this);
}

MainWindowFixture::MainWindowFixture()
    : program_({dir_.path(), QLocale(QLocale::English, QLocale::UnitedStates),
                [] { return QTime(14, 5, 9); }, &dialogs_, 1252})
{
}

MainWindowFixture::~MainWindowFixture() = default;

MainWindow& MainWindowFixture::start()
{
    return program_.restart();
}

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

QAction* MainWindowFixture::action(MenuCommand command) const
{
    const auto entries = MainMenuEntries();
    const auto entry = std::ranges::find(entries, command, &MenuEntry::command);
    return entry == entries.end() ? nullptr : action(entry->name);
}

ToolWindow* MainWindowFixture::open(Tool tool, std::source_location caller)
{
    auto check = [&caller](bool ok, const char* what) {
        return QTest::qVerify(ok, "MainWindowFixture::open", what, caller.file_name(),
                              static_cast<int>(caller.line()));
    };
    const char* name = MenuEntryFor(tool).name;
    QAction* command = action(name);
    if (!check(command != nullptr, "the menu holds the tool's command"))
        return nullptr;
    command->trigger();
    ToolWindow* toolWindow = window().toolWindow(tool);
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

std::array<Tool, kToolCount> AllTools()
{
    std::array<Tool, kToolCount> tools{};
    for (std::size_t i = 0; i < kToolCount; ++i)
        tools[i] = static_cast<Tool>(i);
    return tools;
}

const ControlRow* FindRow(const WindowTable& table, const char* name)
{
    for (const ControlRow& row : table.controls)
        if (qstrcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

QStringList TabStops(const WindowTable& table)
{
    std::vector<const ControlRow*> stops;
    for (const ControlRow& row : table.controls)
        if (row.kind != ControlKind::Label && row.kind != ControlKind::CentredLabel)
            stops.push_back(&row);
    std::ranges::sort(stops, {}, &ControlRow::tabIndex);
    QStringList names;
    for (const ControlRow* row : stops)
        names << QLatin1String(row->name);
    return names;
}

QStringList TabOrder(QWidget* window, int presses)
{
    QStringList names;
    // Some platforms hand the focus to the active window's widget a moment
    // after they activate the window.
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; });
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

QString Show(TextView text)
{
    QString shown = ToQString(text);
    shown.replace(QLatin1String("\r"), QLatin1String("\\r"))
        .replace(QLatin1String("\n"), QLatin1String("\\n"));
    return shown;
}

} // namespace quill

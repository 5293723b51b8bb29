#include "test_support.h"

#include "pad_view.h"
#include "qt_text.h"
#include "tool_window.h"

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
                [] { return QTime(14, 5, 9); }, &dialogs_})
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

ToolWindow* MainWindowFixture::open(const char* menuItem, Tool tool)
{
    action(menuItem)->trigger();
    ToolWindow* tool_window = window().toolWindow(tool);
    if (tool_window) {
        tool_window->activateWindow();
        if (!QTest::qWaitForWindowActive(tool_window))
            qWarning("tool window did not become active");
    }
    return tool_window;
}

Text MainWindowFixture::padText() const
{
    return window().pad()->text();
}

QStringList TabOrder(QWidget* window, int presses)
{
    QStringList names;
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

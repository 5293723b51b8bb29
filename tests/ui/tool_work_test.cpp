// A large field's press runs beside the window: the button waits, a progress
// bar with Cancel comes after a while, the block lands on the pad as it then
// stands, and every way of stopping the work leaves the pad as it was.
#include "core/codepages/code_page_table.h"
#include "core/vb/packet_coding.h"
#include "test_support.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"
#include "ui/tool.h"
#include "ui/tool_window.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <thread>

using namespace quill;

namespace
{

using enum ControlKind;

constexpr ControlRow kControls[] = {
    {MultiLineBox, "Text1", u"", 120, 120, 1200, 855, 0},
    {Button, "Command1", u"OK", 1440, 120, 495, 255, 1},
};
constexpr WindowTable kWindow{"FormTest", u"Test", 2055, 1095, kControls};
constexpr const char* kReads[] = {"Text1"};

// What the waiting handler holds while it runs; expired once its memory is
// back. The test reads it once holding says the handler has set it.
std::weak_ptr<Text> held;
std::atomic<bool> holding{false};

// Holds a megabyte until it is told to stop, or runs out of memory at once
// for a field that starts with "!".
ToolResult Wait(FieldTexts fields, const ToolContext& context)
{
    if (fields["Text1"].starts_with(u"!"))
        throw std::bad_alloc();
    auto memory = std::make_shared<Text>(std::size_t{1} << 20, u'x');
    held = memory;
    holding = true;
    while (context.progress.goOn(1, 2))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {{{"Text1", u"written"}}, u"never"};
}

constexpr ToolAction kAction{"Command1", kReads, &Wait, u"the test block", true};
const Tool kWaitingTool{{"mnuopts", 9, u"Test", "mnutest"}, kWindow, &kAction};

const Text kLargeField(kBesideUnits, u'a');

Text LargeHex()
{
    Text hex;
    while (hex.size() < 2 * kBesideUnits)
        hex += u"0a-7E \r\n";
    return hex;
}

QWidget* ProgressPanel(ToolWindow* window)
{
    return window->findChild<QWidget*>(QStringLiteral("ToolProgress"));
}

} // namespace

class ToolWorkTest final : public QObject
{
    Q_OBJECT

private slots:
    void largeHexGoesOnThePadAsItStandsThen();
    void smallFieldIsWorkedAtOnce();
    void cancelInTheProgressWindowStopsTheWork();
    void progressLeavesTheKeyboardWhereTheUserIs();
    void closingTheToolWindowStopsTheWork();
    void clearStopsTheWork();
    void exitStopsTheWork();
    void runningOutOfMemoryBesideIsToldOnce();
};

void ToolWorkTest::largeHexGoesOnThePadAsItStandsThen()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnuhxtovbcode");
    QVERIFY(window);
    const Text field = LargeHex();
    const CodedField expected = HexToVbCode(field);
    window->setFieldText("Text1", field);
    Click(window->button("Command1"));
    // Nothing yet, and a second press does nothing.
    QVERIFY(!window->button("Command1")->isEnabled());
    QCOMPARE(f.padText(), Text());
    // The pad stays in use; the block goes after what it holds then.
    PadModel& pad = f.window().pad()->padModel();
    pad.AppendBlock(u"meanwhile");
    QTRY_VERIFY_WITH_TIMEOUT(window->button("Command1")->isEnabled(), 60000);
    QVERIFY(f.padText() == u"\r\n\r\nmeanwhile\r\n\r\n" + expected.block);
    QVERIFY(window->fieldText("Text1") == expected.field);
    // In one undo step.
    pad.undo();
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nmeanwhile"));
    QVERIFY(!ProgressPanel(window) || !ProgressPanel(window)->isVisible());
}

void ToolWorkTest::smallFieldIsWorkedAtOnce()
{
    MainWindowFixture f;
    for (const char* tool : {"mnuhxtovbcode", "mnutxrtovc", "mnugetcount"}) {
        f.action(MenuCommand::Clear)->trigger();
        ToolWindow* window = f.open(tool);
        window->setFieldText("Text1", Text(kBesideUnits - 1, u'a'));
        Click(window->button("Command1"));
        QVERIFY2(window->button("Command1")->isEnabled(), tool);
        QVERIFY2(!f.padText().empty(), tool);
    }
}

void ToolWorkTest::cancelInTheProgressWindowStopsTheWork()
{
    // By Cancel, or by Esc with the keyboard at the tool window.
    for (const bool byEscape : {false, true}) {
        MainWindowFixture f;
        PadModel& pad = f.window().pad()->padModel();
        std::unique_ptr<ToolWindow> window(CreateToolWindow(kWaitingTool, pad, f.services()));
        window->show();
        window->setFieldText("Text1", kLargeField);
        holding = false;
        Click(window->button("Command1"));
        QTRY_VERIFY(ProgressPanel(window.get()) && ProgressPanel(window.get())->isVisible());
        QTRY_VERIFY(holding);
        // Over the window's controls, which take no input meanwhile.
        QWidget* progress = ProgressPanel(window.get());
        QCOMPARE(progress->geometry(), window->rect());
        QVERIFY(!window->control("Text1")->isEnabled());
        QVERIFY(!held.expired());
        if (byEscape)
            QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        else
            Click(progress->findChild<QPushButton*>(QStringLiteral("Cancel")));
        QVERIFY(held.expired());
        QVERIFY(!progress->isVisible());
        QVERIFY(window->button("Command1")->isEnabled());
        QVERIFY(window->control("Text1")->isEnabled());
        QCoreApplication::processEvents(); // anything on its way would land now
        QCOMPARE(f.padText(), Text());
        QVERIFY(window->fieldText("Text1") == kLargeField);
        QVERIFY(f.alerts().outOfMemoryMaking.isEmpty());
    }
}

void ToolWorkTest::progressLeavesTheKeyboardWhereTheUserIs()
{
    // Typing in the pad meanwhile, the user keeps typing there when the
    // progress shows and when it goes; waiting at the tool window, the
    // keyboard goes to Cancel, and back to the field after.
    for (const bool atTheTool : {true, false}) {
        MainWindowFixture f;
        f.window().show();
        PadModel& pad = f.window().pad()->padModel();
        std::unique_ptr<ToolWindow> window(CreateToolWindow(kWaitingTool, pad, f.services()));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->control("Text1")->setFocus();
        window->setFieldText("Text1", kLargeField);
        Click(window->button("Command1"));
        if (!atTheTool) {
            f.window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.window()));
            f.window().pad()->setFocus();
        }
        QWidget* typingIn = atTheTool ? window->control("Text1") : f.window().pad();
        QTRY_VERIFY(ProgressPanel(window.get()) && ProgressPanel(window.get())->isVisible());
        QWidget* cancel = ProgressPanel(window.get())->findChild<QPushButton*>();
        QCOMPARE(QApplication::focusWidget(), atTheTool ? cancel : typingIn);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        if (atTheTool) {
            QVERIFY(window->button("Command1")->isEnabled());
        } else {
            QVERIFY(!window->button("Command1")->isEnabled());
            Click(cancel);
            QVERIFY(window->button("Command1")->isEnabled());
        }
        QCOMPARE(QApplication::focusWidget(), typingIn);
    }
}

void ToolWorkTest::closingTheToolWindowStopsTheWork()
{
    MainWindowFixture f;
    PadModel& pad = f.window().pad()->padModel();
    QPointer<ToolWindow> window(CreateToolWindow(kWaitingTool, pad, f.services()));
    window->show();
    window->setFieldText("Text1", kLargeField);
    holding = false;
    Click(window->button("Command1"));
    QTRY_VERIFY(holding);
    QVERIFY(!held.expired());
    window->close();
    QTRY_VERIFY(!window);
    QVERIFY(held.expired());
    QCOMPARE(f.padText(), Text());
}

void ToolWorkTest::clearStopsTheWork()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnutxrtovc");
    window->setFieldText("Text1", kLargeField);
    Click(window->button("Command1"));
    QVERIFY(!window->button("Command1")->isEnabled());
    f.action(MenuCommand::Clear)->trigger();
    QVERIFY(window->button("Command1")->isEnabled());
    QCoreApplication::processEvents(); // anything on its way would land now
    QCOMPARE(f.padText(), Text());
    QVERIFY(window->fieldText("Text1") == kLargeField);
}

void ToolWorkTest::exitStopsTheWork()
{
    MainWindowFixture f;
    QPointer<ToolWindow> window = f.open("mnuhxtovbcode");
    window->setFieldText("Text1", LargeHex());
    Click(window->button("Command1"));
    QVERIFY(!window->button("Command1")->isEnabled());
    f.action(MenuCommand::Exit)->trigger();
    // The next run starts once this one has ended, its tool windows with it.
    MainWindow& next = f.start();
    QVERIFY(!window);
    QCoreApplication::processEvents();
    QCOMPARE(next.pad()->text(), Text());
}

void ToolWorkTest::runningOutOfMemoryBesideIsToldOnce()
{
    MainWindowFixture f;
    PadModel& pad = f.window().pad()->padModel();
    std::unique_ptr<ToolWindow> window(CreateToolWindow(kWaitingTool, pad, f.services()));
    window->show();
    window->setFieldText("Text1", u"!" + kLargeField);
    Click(window->button("Command1"));
    QTRY_COMPARE(f.alerts().outOfMemoryMaking, QStringList{"the test block"});
    QVERIFY(window->button("Command1")->isEnabled());
    QCOMPARE(f.padText(), Text());
    QVERIFY(window->fieldText("Text1") == u"!" + kLargeField);
}

QTEST_MAIN(ToolWorkTest)
#include "tool_work_test.moc"

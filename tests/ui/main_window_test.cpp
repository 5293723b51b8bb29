/*
 * Drives the main window through its menu, pad, timer and saved settings. Each test builds a
 * fixture of its own, shows the window where it needs one on screen, and then compares the pad,
 * the title, the widgets or the settings with fixed expectations. Tests that send keys first wait
 * for the window to be active, as a key needs a focus widget; tests that measure sizes wait for it
 * to be exposed. Colours are saved when the window closes or the program ends, so saved values are
 * read back only after that.
 */
#include "core/settings/settings_store.h"
#include "test_support.h"
#include "tests/golden_blocks.h"
#include "ui/main_menu.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"
#include "ui/tool_window.h"
#include "ui/twips.h"

#include <functional>
#include <optional>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <utility>

using namespace quill;

namespace
{

// Each item as "level|caption|name", separators with caption "-".
void CollectMenu(const QList<QAction*>& actions, int level, QStringList& out)
{
    // A submenu's items follow right after the entry that opens it, one level deeper, so the flat
    // list still carries the nesting: an entry at level 0 is followed by its items at level 1.
    for (QAction* action : actions) {
        QString caption = action->isSeparator() ? QStringLiteral("-") : action->text();
        out << QStringLiteral("%1|%2|%3").arg(level).arg(caption, action->objectName());
        if (action->menu()) {
            QCOMPARE(action->menu()->objectName(), action->objectName());
            CollectMenu(action->menu()->actions(), level + 1, out);
        }
    }
}

// Sends a key where the user's key would go: the open menu, else the focus.
void Press(Qt::Key key)
{
    // An open menu takes the keys while the focus widget stays what it was, so the popup has to be
    // asked for first.
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key);
}

// Runs a function as each of a timer's ticks begins, before the timer's own
// handlers see it.
class BeforeEachTick final : public QObject
{
public:
    explicit BeforeEachTick(std::function<void()> run) : run_(std::move(run)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // QTimer emits timeout from its own handling of this event, so run_ runs before anything
        // connected to the timer reacts to the tick. Returning false lets the tick go on.
        if (event->type() == QEvent::Timer)
            run_();
        return false;
    }

private:
    std::function<void()> run_;
};

} // namespace

class MainWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void menuHoldsEveryItemInOrder();
    void menuItemsHaveNoShortcutsOrAccessKeys();
    void titleTurnsIntoTheClockAtTheFirstTick();
    void firstRunShowsSystemColoursAndSavesThemAtClose();
    void backgroundWrittenAsTxtBCIsReadAsTxtBc();
    void badTextColourLeavesDefaultButGoodBackgroundApplies();
    void stringMiddleAppendsItsSnippet();
    void commandOpensOneWindowPerKindAndReopensWithDesignValues();
    void appendAndClearPutTheCaretAtTheEnd();
    void typingInTheMiddleStaysWhereTheUserTypes();
    void padFollowsTheResizeRule();
    void padKeepsItsSizeWhereTheRuleWouldGoNegative();
    void commandRestoresAMinimisedToolWindow();
    void exitEndsWithoutToolWindowsCloseHandling();
    void f10LightsTheFirstMenuWithoutOpeningIt();
    void closingTheMenuGivesTheKeyboardBack_data();
    void closingTheMenuGivesTheKeyboardBack();
};

void MainWindowTest::menuHoldsEveryItemInOrder()
{
    MainWindowFixture f;
    QStringList items;
    CollectMenu(f.window().menuBar()->actions(), 0, items);
    QCOMPARE(items, ExpectedMenu());
}

void MainWindowTest::menuItemsHaveNoShortcutsOrAccessKeys()
{
    MainWindowFixture f;
    QStringList named;
    for (QAction* action : f.window().findChildren<QAction*>()) {
        // findChildren goes through everything below the window, so actions that are not the
        // menu's can turn up; those without a name are left out.
        if (action->objectName().isEmpty())
            continue;
        named << action->objectName();
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
        QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(action->objectName()));
        QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
    }
    // One action for each entry of the menu, and no other.
    QStringList entries;
    for (const QString& item : ExpectedMenu())
        entries << item.section(QLatin1Char('|'), 2);
    // findChildren gives the order of the object tree, not of the menu, so both lists are sorted.
    // Duplicates stay in, and a name used twice on one side only would fail.
    named.sort();
    entries.sort();
    QCOMPARE(named, entries);
}

void MainWindowTest::titleTurnsIntoTheClockAtTheFirstTick()
{
    MainWindowFixture f;
    QCOMPARE(f.window().windowTitle(), QStringLiteral("Quillmarsh"));
    auto* timer = f.window().findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 500);
    QSignalSpy titles(&f.window(), &QWidget::windowTitleChanged);
    // What the title went through until the first tick began.
    std::optional<qsizetype> titleChangesBeforeTick;
    QString titleBeforeTick;
    // Only the first tick records, as later ones would find the clock already in the title. The
    // captured variables are declared before the filter and so outlive it.
    BeforeEachTick firstTick([&] {
        if (!titleChangesBeforeTick) {
            titleChangesBeforeTick = titles.count();
            titleBeforeTick = f.window().windowTitle();
        }
    });
    timer->installEventFilter(&firstTick);

    f.window().show();
    QTRY_VERIFY_WITH_TIMEOUT(titleChangesBeforeTick.has_value(), 2000);
    QCOMPARE(*titleChangesBeforeTick, 0);
    QCOMPARE(titleBeforeTick, QStringLiteral("Quillmarsh"));
    // The tick that began has run by now.
    QCOMPARE(f.window().windowTitle(),
             QStringLiteral("Quillmarsh By: Orvane Aka. Velkorr   Time: 2:05:09 PM"));
}

void MainWindowTest::firstRunShowsSystemColoursAndSavesThemAtClose()
{
    MainWindowFixture f;
    QCOMPARE(f.window().pad()->textColour(), kSystemWindowText);
    QCOMPARE(f.window().pad()->backgroundColour(), kSystemWindowBackground);
    QVERIFY(f.window().windowState() & Qt::WindowMaximized);
    QCOMPARE(f.padText(), Text());

    f.window().close();
    // The system colours are saved as signed 32-bit numbers with the top bit set: -2147483648 + 8
    // for the text and -2147483648 + 5 for the background.
    QCOMPARE(f.settings().Read(u"QuillApp", u"S1", u"TxtC"), Text(u"-2147483640"));
    QCOMPARE(f.settings().Read(u"QuillApp", u"S1", u"TxtBC"), Text(u"-2147483643"));
}

void MainWindowTest::backgroundWrittenAsTxtBCIsReadAsTxtBc()
{
    MainWindowFixture f;
    // Pure blue and pure red show up a swap of the two settings, or of the red and blue bytes,
    // which a grey would hide.
    f.window().pad()->padModel().setTextColour(ColourValue::Rgb(0, 0, 0xFF));
    f.window().pad()->padModel().setBackgroundColour(ColourValue::Rgb(0xFF, 0, 0));
    f.window().close();

    MainWindow& next = f.start();
    QCOMPARE(next.pad()->textColour(), ColourValue::Rgb(0, 0, 0xFF));
    QCOMPARE(next.pad()->backgroundColour(), ColourValue::Rgb(0xFF, 0, 0));
    QCOMPARE(next.pad()->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(next.pad()->palette().color(QPalette::Text), QColor(0, 0, 255));
}

void MainWindowTest::badTextColourLeavesDefaultButGoodBackgroundApplies()
{
    MainWindowFixture f;
    // Each key is judged by itself. The numbers hold red in the lowest byte, then green, then
    // blue: 65280 is 255 * 256, full green. The lower-case names must be found as well.
    f.writeSettingsFile("[s1]\ntxtc=not a number\ntxtbc=65280\n");
    MainWindow& w = f.start();
    QCOMPARE(w.pad()->textColour(), kSystemWindowText);
    QCOMPARE(w.pad()->backgroundColour(), ColourValue::Rgb(0, 0xFF, 0));

    // 16777216 is one past the largest three-byte colour, 0xFFFFFF, and leaves the default in
    // place, while 255 is full red.
    f.writeSettingsFile("[S1]\nTxtC=255\nTxtBc=16777216\n");
    MainWindow& again = f.start();
    QCOMPARE(again.pad()->textColour(), ColourValue::Rgb(0xFF, 0, 0));
    QCOMPARE(again.pad()->backgroundColour(), kSystemWindowBackground);
}

void MainWindowTest::stringMiddleAppendsItsSnippet()
{
    MainWindowFixture f;
    f.window().show();
    ToolWindow* tool = f.open("mnus2s");
    QVERIFY(tool);
    QCOMPARE(tool->objectName(), QStringLiteral("Form2"));
    Click(tool->button("Command2"));
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\n" + Text(golden::kStringMiddle)));
    QVERIFY(tool->isVisible());
}

void MainWindowTest::commandOpensOneWindowPerKindAndReopensWithDesignValues()
{
    MainWindowFixture f;
    f.window().show();
    ToolWindow* first = f.open("mnus2s");
    // The typed text shows that the second command brought back the same window as it was and did
    // not set its fields again.
    first->setFieldText("Text1", u"typed");
    ToolWindow* again = f.open("mnus2s");
    QCOMPARE(again, first);
    QCOMPARE(again->fieldText("Text1"), Text(u"typed"));
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget* w) { return w->objectName() == QLatin1String("Form2"); }),
             1);

    // Closing deletes the window, perhaps not before the event loop runs, so the wait watches a
    // QPointer, which turns null on deletion. Comparing addresses would not do, as a new window
    // may get the old one's.
    QPointer<ToolWindow> closed = first;
    first->close();
    QTRY_VERIFY(closed.isNull());
    ToolWindow* reopened = f.open("mnus2s");
    QCOMPARE(reopened->fieldText("Text1"), Text(u"<"));
}

void MainWindowTest::appendAndClearPutTheCaretAtTheEnd()
{
    MainWindowFixture f;
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    PadView* pad = f.window().pad();
    for (int i = 0; i < 200; ++i)
        pad->padModel().AppendBlock(u"line");
    QCOMPARE(pad->model().caret(), pad->text().size());
    QVERIFY(!pad->model().hasSelection());
    QVERIFY(pad->verticalScrollBar()->value() > 0);
    QVERIFY(pad->viewport()->rect().contains(pad->caretRect()));

    // Moving the caret away and appending brings it back to the end.
    pad->model().setSelection(3, 7);
    // With the view at the top the end is out of sight, so the last check on the caret passes only
    // if appending scrolls.
    pad->verticalScrollBar()->setValue(0);
    pad->padModel().AppendBlock(u"last");
    QVERIFY(!pad->model().hasSelection());
    QCOMPARE(pad->model().caret(), pad->text().size());
    QVERIFY(pad->viewport()->rect().contains(pad->caretRect()));

    f.action(MenuCommand::Clear)->trigger();
    QCOMPARE(f.padText(), Text());
    QCOMPARE(pad->model().caret(), 0u);
}

void MainWindowTest::typingInTheMiddleStaysWhereTheUserTypes()
{
    MainWindowFixture f;
    f.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    PadView* pad = f.window().pad();
    pad->padModel().AppendBlock(u"abcdef");
    pad->model().setCaret(6); // between "ab" and "cdef", after the two line breaks
    pad->setFocus();
    QTest::keyClicks(pad, QStringLiteral("XY"));
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nabXYcdef"));
    // Four units of line breaks, "ab" and the two letters typed: 4 + 2 + 2 = 8.
    QCOMPARE(pad->model().caret(), 8u);
    QTest::keyClick(pad, Qt::Key_Backspace);
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nabXcdef"));
    QCOMPARE(pad->model().caret(), 7u);
}

void MainWindowTest::padFollowsTheResizeRule()
{
    MainWindowFixture f;
    MainWindow& w = f.window();
    w.setWindowState(Qt::WindowNoState);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(640, 480);
    const TwipScale twips = TwipScale::ForScreen(w.screen());
    // The margins come off the size of the frame, title bar included, not of the area inside it.
    // At 96 dots an inch a pixel is 15 twips, so they are 8 and 46 pixels, and a frame of 640 by
    // 480 gives a pad of 632 by 434.
    QTRY_COMPARE(w.pad()->size(),
                 w.frameGeometry().size() - QSize(twips.pixels(120), twips.pixels(690)));
    QCOMPARE(w.pad()->pos(), QPoint(0, 0));
    w.resize(800, 500);
    QTRY_COMPARE(w.pad()->size(),
                 w.frameGeometry().size() - QSize(twips.pixels(120), twips.pixels(690)));
}

void MainWindowTest::padKeepsItsSizeWhereTheRuleWouldGoNegative()
{
    MainWindowFixture f;
    MainWindow& w = f.window();
    w.setWindowState(Qt::WindowNoState);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const TwipScale twips = TwipScale::ForScreen(w.screen());
    const QSize margins(twips.pixels(120), twips.pixels(690));
    w.resize(640, 480);
    QTRY_COMPARE(w.size(), QSize(640, 480));
    QTRY_COMPARE(w.pad()->size(), w.frameGeometry().size() - margins);
    const QSize before = w.pad()->size();

    // Too narrow: the width step is skipped, the height step still runs.
    w.resize(0, 400);
    QTRY_COMPARE(w.height(), 400);
    // A window system may refuse so small a size. This makes sure the width really is under the
    // margin, without which no step would be skipped.
    QVERIFY2(w.frameGeometry().width() < margins.width(), "the window is not narrow enough");
    QCOMPARE(w.pad()->size(), QSize(before.width(), w.frameGeometry().height() - margins.height()));
    // This height, from the step to 400, is the one to be kept next. It must differ from the first
    // one, or the last check could not tell which of the two was kept.
    const int height = w.pad()->height();
    QVERIFY(height != before.height());

    // Too low: the other way round.
    w.resize(500, 0);
    QTRY_COMPARE(w.width(), 500);
    QVERIFY2(w.frameGeometry().height() < margins.height(), "the window is not low enough");
    QCOMPARE(w.pad()->size(), QSize(w.frameGeometry().width() - margins.width(), height));
}

void MainWindowTest::commandRestoresAMinimisedToolWindow()
{
    MainWindowFixture f;
    f.window().show();
    ToolWindow* tool = f.open("mnus2s");
    QVERIFY(tool);
    tool->showMinimized();
    QTRY_VERIFY(tool->isMinimized());

    // The command brings the same window back in its normal state.
    QCOMPARE(f.open("mnus2s"), tool);
    QTRY_COMPARE(tool->windowState(), Qt::WindowNoState);
    QVERIFY(tool->isVisible());
}

void MainWindowTest::exitEndsWithoutToolWindowsCloseHandling()
{
    MainWindowFixture f;
    f.window().show();
    QPointer<ToolWindow> tool = f.open("mnus2s");
    f.window().pad()->padModel().setTextColour(ColourValue::Rgb(1, 2, 3));
    // Exit has to be triggered from inside the event loop, as asking Qt to quit before exec()
    // starts has no effect and exec() would then not return.
    QTimer::singleShot(0, f.action(MenuCommand::Exit), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    // A tool window's close would have deleted it; the program ended instead,
    // every window hidden before the last save.
    QVERIFY(!tool.isNull());
    QVERIFY(!tool->isVisible());
    QVERIFY(!f.window().isVisible());
    // 1 + 2 * 256 + 3 * 65536 = 197121, the colour set just before Exit, so the save took place on
    // the way out.
    QCOMPARE(f.settings().Read(u"QuillApp", u"S1", u"TxtC"), Text(u"197121"));
}

// F10 does what a tap of Alt does: the keyboard goes to the menu bar with
// "File" lit and no menu open.
void MainWindowTest::f10LightsTheFirstMenuWithoutOpeningIt()
{
    MainWindowFixture f;
    f.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    QMenuBar* bar = f.window().menuBar();
    Press(Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), bar);
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("mnufle"));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // Down opens the lit menu on its first item.
    Press(Qt::Key_Down);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("mnufle"));
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("mnuclr"));
}

// Whichever way the menu closes, with a command or without, what is typed
// next goes to the pad, as after Alt, Esc in Qt's own menu bar. The pad
// holds "x" before the keys; "ab" is typed after them.
void MainWindowTest::closingTheMenuGivesTheKeyboardBack_data()
{
    // "xab" means the keys only opened and closed the menu; "ab" means Clear ran and took the x
    // with it. One Esc closes an open menu and leaves the bar lit, and another leaves the bar,
    // hence the two in some rows.
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("padText");
    QTest::newRow("Alt, Esc") << QList{Qt::Key_Alt, Qt::Key_Escape} << "xab";
    QTest::newRow("F10, Esc") << QList{Qt::Key_F10, Qt::Key_Escape} << "xab";
    QTest::newRow("F10, F10") << QList{Qt::Key_F10, Qt::Key_F10} << "xab";
    QTest::newRow("F10, Down, Esc, Esc")
        << QList{Qt::Key_F10, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape} << "xab";
    QTest::newRow("F10, Right, Down, Esc, Esc")
        << QList{Qt::Key_F10, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape} << "xab";
    QTest::newRow("F10, Down, Return: File > Clear")
        << QList{Qt::Key_F10, Qt::Key_Down, Qt::Key_Return} << "ab";
    // Return on a lit menu opens it as Down does; the second Return runs its first item.
    QTest::newRow("F10, Return, Return: File > Clear")
        << QList{Qt::Key_F10, Qt::Key_Return, Qt::Key_Return} << "ab";
}

void MainWindowTest::closingTheMenuGivesTheKeyboardBack()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, padText);
    MainWindowFixture f;
    f.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    PadView* pad = f.window().pad();
    QCOMPARE(QApplication::focusWidget(), pad);
    QTest::keyClick(pad, Qt::Key_X);
    // Press looks up its target for each key, as a key can move the keyboard from the pad to the
    // bar and on to an open menu.
    for (const Qt::Key key : keys)
        Press(key);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), pad);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QCOMPARE(ToQString(f.padText()), padText);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

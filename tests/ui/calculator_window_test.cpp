/*
 * Drives the calculator window as a user would: it fills the fields, presses the button and picks
 * an item from the menu that pops up, by mouse or by key. The press is expected to return only
 * after the menu has closed, so what happens in the menu is queued beforehand by WithPopup, and
 * ChooseItem builds on that. Results are read back from the three fields and the pad. A window
 * opens with 10, 2 and 12 in its fields, and several tests rely on those values.
 */
#include "test_support.h"
#include "tests/golden_blocks.h"
#include "ui/calculator/calculator_window.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"

#include <functional>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace quill;

namespace
{

// Presses "Calculate", then does what the user does with the menu that pops up.
void WithPopup(CalculatorWindow* window, std::function<void(QMenu*)> choose)
{
    bool seen = false;
    // Queued before the press, because the code after Click runs only once the menu is gone. The
    // timer fires in the event loop that runs while the menu is open, and the callback has to
    // close the menu, by choosing or by Escape, for Click to return.
    QTimer::singleShot(0, window, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        seen = popup != nullptr;
        if (popup)
            choose(popup);
    });
    Click(window->button("Command1"));
    // A failure here marks the test as failed but returns from this helper only; the calling test
    // function carries on.
    QVERIFY2(seen, "no popup menu was shown");
}

void ChooseItem(CalculatorWindow* window, const char* name)
{
    WithPopup(window, [name](QMenu* popup) {
        QAction* item = popup->findChild<QAction*>(QLatin1String(name));
        QVERIFY(item);
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
    });
}

struct Fields {
    QString first, second, answer;
    bool operator==(const Fields&) const = default;
};

// Takes all three fields, so a test of the answer also notices a changed operand.
Fields Read(CalculatorWindow* window)
{
    return {ToQString(window->fieldText("Text1")), ToQString(window->fieldText("Text2")),
            ToQString(window->fieldText("Text3"))};
}

} // namespace

class CalculatorWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void windowAndPopupMenuFollowTheirTables();
    // Qt Test calls a slot ending in _data to fill the rows, then runs the slot of the same name
    // once for each row.
    void eachOperationWritesOnlyTheAnswer_data();
    void eachOperationWritesOnlyTheAnswer();
    void howAppendsTheBlockEachTime();
    void dismissingTheMenuChangesNothing();
    void answerTypedByTheUserIsReplaced();
    void itemsIgnoreOtherMouseButtons_data();
    void itemsIgnoreOtherMouseButtons();
};

void CalculatorWindowTest::windowAndPopupMenuFollowTheirTables()
{
    MainWindowFixture f;
    f.window().show();
    auto* window = qobject_cast<CalculatorWindow*>(f.open("mnucal"));
    QVERIFY(window);
    QVERIFY(!window->findChild<QMenuBar*>());
    QMenu* menu = window->popupMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("mnucalcu"));
    QCOMPARE(menu->title(), QStringLiteral("calcu"));
    QVERIFY(!menu->isVisible());
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->objectName() + QLatin1Char('|') + action->text();
    QCOMPARE(items, (QStringList{"mnuadd|Add", "mnusubtract|Subtract", "mnumuti|Multiply",
                                 "mnudiv|Divide", "mnuhow|How"}));
}

void CalculatorWindowTest::eachOperationWritesOnlyTheAnswer_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("answer");
    QTest::newRow("add") << "mnuadd"
                         << "10"
                         << "2"
                         << "12";
    QTest::newRow("subtract") << "mnusubtract"
                              << "10"
                              << "2"
                              << "8";
    QTest::newRow("multiply") << "mnumuti"
                              << "10"
                              << "2"
                              << "20";
    QTest::newRow("divide") << "mnudiv"
                            << "10"
                            << "2"
                            << "5";
    // 2 - 10 is -8; swapped operands would give 8.
    QTest::newRow("operands never swapped") << "mnusubtract"
                                            << "2"
                                            << "10"
                                            << "-8";
    // The answer is cut to 15 significant digits: one 3 before the point and fourteen after.
    QTest::newRow("thirds") << "mnudiv"
                            << "10"
                            << "3"
                            << "3.33333333333333";
    // Only the number at the front of a field counts: 12abc gives 12, and 1,5 stops at the comma
    // and gives 1, so the sum is 13.
    QTest::newRow("leading numbers") << "mnuadd"
                                     << "12abc"
                                     << "1,5"
                                     << "13";
    QTest::newRow("division by zero") << "mnudiv"
                                      << "1"
                                      << "0"
                                      << "Division by zero";
}

void CalculatorWindowTest::eachOperationWritesOnlyTheAnswer()
{
    QFETCH(QString, item);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, answer);
    MainWindowFixture f;
    // Gives the pad some content first, so that clearing it would show up as well as adding to it.
    f.window().pad()->AppendBlock(u"kept");
    const Text pad = f.padText();
    auto* window = qobject_cast<CalculatorWindow*>(f.open("mnucal"));
    window->setFieldText("Text1", ToText(first));
    window->setFieldText("Text2", ToText(second));
    ChooseItem(window, qPrintable(item));
    QCOMPARE(Read(window), (Fields{first, second, answer}));
    QCOMPARE(f.padText(), pad);
    QVERIFY(window->isVisible());
}

void CalculatorWindowTest::howAppendsTheBlockEachTime()
{
    MainWindowFixture f;
    auto* window = qobject_cast<CalculatorWindow*>(f.open("mnucal"));
    ChooseItem(window, "mnuhow");
    ChooseItem(window, "mnuhow");
    const Text how(golden::kCalculatorHow);
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\n" + how + u"\r\n\r\n" + how));
    QCOMPARE(Read(window), (Fields{"10", "2", "12"}));
}

void CalculatorWindowTest::dismissingTheMenuChangesNothing()
{
    MainWindowFixture f;
    auto* window = qobject_cast<CalculatorWindow*>(f.open("mnucal"));
    // Differs from the opening answer 12, so a reset or a new calculation would be noticed.
    window->setFieldText("Text3", u"typed");
    WithPopup(window, [](QMenu* popup) { QTest::keyClick(popup, Qt::Key_Escape); });
    QCOMPARE(Read(window), (Fields{"10", "2", "typed"}));
    QCOMPARE(f.padText(), Text());
    QVERIFY(!window->popupMenu()->isVisible());
}

void CalculatorWindowTest::answerTypedByTheUserIsReplaced()
{
    MainWindowFixture f;
    auto* window = qobject_cast<CalculatorWindow*>(f.open("mnucal"));
    // The window opens with 12, which is also what Add gives for 10 and 2; typing 999 first shows
    // that the item really wrote the answer.
    window->setFieldText("Text3", u"999");
    // The keyboard works the menu too: Down to the first item, Enter.
    WithPopup(window, [](QMenu* popup) {
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QCOMPARE(Read(window), (Fields{"10", "2", "12"}));
}

void CalculatorWindowTest::itemsIgnoreOtherMouseButtons_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void CalculatorWindowTest::itemsIgnoreOtherMouseButtons()
{
    QFETCH(Qt::MouseButton, button);
    MainWindowFixture f;
    auto* window = qobject_cast<CalculatorWindow*>(f.open("mnucal"));
    bool stayedOpen = false;
    WithPopup(window, [&](QMenu* popup) {
        // Subtract would turn the answer into 8. Add would write the 12 that is already there, and
        // a wrongly accepted click would go unnoticed.
        QAction* subtract = popup->findChild<QAction*>(QStringLiteral("mnusubtract"));
        QTest::mouseClick(popup, button, {}, popup->actionGeometry(subtract).center());
        // Has to be read in here, before Escape closes the menu; once WithPopup returns, the menu
        // is closed in either case.
        stayedOpen = popup->isVisible();
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(Read(window), (Fields{"10", "2", "12"}));
    QCOMPARE(f.padText(), Text());
}

QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"

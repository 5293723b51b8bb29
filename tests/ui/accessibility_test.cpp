#include "calculator/calculator_window.h"
#include "test_support.h"
#include "tool_window.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace quill;

namespace
{

struct Node {
    QAccessible::Role role;
    QString name;
    QString objectName;
};

void Walk(QAccessibleInterface* node, QList<Node>& out)
{
    if (!node || !node->isValid())
        return;
    out.append({node->role(), node->text(QAccessible::Name),
                node->object() ? node->object()->objectName() : QString()});
    for (int i = 0; i < node->childCount(); ++i)
        Walk(node->child(i), out);
}

QList<Node> Tree(QObject* root)
{
    QList<Node> nodes;
    Walk(QAccessible::queryAccessibleInterface(root), nodes);
    return nodes;
}

const Node* Find(const QList<Node>& nodes, const QString& objectName)
{
    for (const Node& node : nodes)
        if (node.objectName == objectName)
            return &node;
    return nullptr;
}

struct Expected {
    const char* object;
    QAccessible::Role role;
    const char* name;
};

struct ToolCase {
    const char* menuItem;
    Tool tool;
    QList<Expected> controls;
};

const QList<ToolCase>& ToolCases()
{
    using R = QAccessible::Role;
    static const QList<ToolCase> cases = {
        {"mnus2s",
         Tool::StringMiddle,
         {{"Text3", R::EditableText, "Data:"},
          {"Text1", R::EditableText, "String Before:"},
          {"Text2", R::EditableText, "String After:"},
          {"Text4", R::EditableText, "Data To:"},
          {"Command2", R::Button, "OK"}}},
        {"mnustrb4",
         Tool::StringAfter,
         {{"Text1", R::EditableText, "Data:"},
          {"Text2", R::EditableText, "String:"},
          {"Text3", R::EditableText, "Data To:"},
          {"Command1", R::Button, "OK"}}},
        {"straf",
         Tool::StringBefore,
         {{"Text1", R::EditableText, "Data:"},
          {"Text2", R::EditableText, "String:"},
          {"Text3", R::EditableText, "Data To:"},
          {"Command1", R::Button, "OK"}}},
        {"mnustrnlnght",
         Tool::StartAndLength,
         {{"Text1", R::EditableText, "Start:"},
          {"Text2", R::EditableText, "Length:"},
          {"Text3", R::EditableText, "Data:"},
          {"Text4", R::EditableText, "Data To:"},
          {"Command1", R::Button, "OK"}}},
        {"mnurplestr",
         Tool::ReplaceString,
         {{"Text1", R::EditableText, "Data:"},
          {"Text2", R::EditableText, "String:"},
          {"Text3", R::EditableText, "String To:"},
          {"Text4", R::EditableText, "Data To:"},
          {"Command1", R::Button, "OK"}}},
        {"mnuhxtovbcode",
         Tool::HexToVbCode,
         {{"Text1", R::EditableText, "Hex:"}, {"Command1", R::Button, "OK"}}},
        {"mnutxrtovc",
         Tool::TextToVbCode,
         {{"Text1", R::EditableText, "Text:"}, {"Command1", R::Button, "OK"}}},
        {"mnugetcount",
         Tool::GetCount,
         {{"Text1", R::EditableText, "Text:"}, {"Command1", R::Button, "Get"}}},
        {"mnucal",
         Tool::Calculate,
         {{"Text1", R::EditableText, "First #:"},
          {"Text2", R::EditableText, "Second #:"},
          {"Text3", R::EditableText, "Answer:"},
          {"Command1", R::Button, "Calculate"}}},
        {"mnusave",
         Tool::Colours,
         {{"Picture1", R::Button, "Text ForeColor:"}, {"Picture2", R::Button, "Text BackGround:"}}},
    };
    return cases;
}

} // namespace

class AccessibilityTest final : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowExposesPadAndMenu();
    void everyToolWindowNamesItsControls();
    void everyControlIsReachableByTab();
    void menuIsReachableFromTheKeyboard();
    void swatchCanBePressedByAssistiveTechnology();
};

void AccessibilityTest::mainWindowExposesPadAndMenu()
{
    MainWindowFixture f;
    f.window().show();
    const QList<Node> nodes = Tree(&f.window());
    QCOMPARE(nodes.first().name, QStringLiteral("Quillmarsh"));
    QCOMPARE(nodes.first().role, QAccessible::Window);
    const Node* pad = Find(nodes, QStringLiteral("Text1"));
    QVERIFY(pad);
    QCOMPARE(pad->name, QStringLiteral("Pad"));
    QCOMPARE(pad->role, QAccessible::EditableText);

    // Every menu item, in every submenu, by its caption.
    int items = 0;
    for (QMenu* menu : f.window().menuBar()->findChildren<QMenu*>()) {
        for (const Node& node : Tree(menu)) {
            if (node.role == QAccessible::MenuItem) {
                QVERIFY2(!node.name.isEmpty(), qPrintable(node.objectName));
                ++items;
            }
        }
    }
    QVERIFY2(items >= 16, qPrintable(QString::number(items)));
}

void AccessibilityTest::everyToolWindowNamesItsControls()
{
    for (const ToolCase& c : ToolCases()) {
        MainWindowFixture f;
        ToolWindow* window = f.open(c.menuItem, c.tool);
        QVERIFY(window);
        const QList<Node> nodes = Tree(window);
        QCOMPARE(nodes.first().name, window->windowTitle());
        for (const Expected& e : c.controls) {
            const Node* node = Find(nodes, QLatin1String(e.object));
            QVERIFY2(node, e.object);
            QCOMPARE(node->role, e.role);
            QCOMPARE(node->name, QLatin1String(e.name));
        }
    }
    // The calculator's popup menu items too.
    MainWindowFixture f;
    auto* calculator = qobject_cast<CalculatorWindow*>(f.open("mnucal", Tool::Calculate));
    QStringList names;
    for (const Node& node : Tree(calculator->popupMenu()))
        if (node.role == QAccessible::MenuItem)
            names << node.name;
    QCOMPARE(names, (QStringList{"Add", "Subtract", "Multiply", "Divide", "How"}));
}

void AccessibilityTest::everyControlIsReachableByTab()
{
    for (const ToolCase& c : ToolCases()) {
        MainWindowFixture f;
        f.window().show();
        ToolWindow* window = f.open(c.menuItem, c.tool);
        const QStringList visited = TabOrder(window, static_cast<int>(c.controls.size()) + 1);
        for (const Expected& e : c.controls)
            QVERIFY2(visited.contains(QLatin1String(e.object)),
                     qPrintable(QLatin1String(c.menuItem) + " " + e.object));
    }
}

void AccessibilityTest::menuIsReachableFromTheKeyboard()
{
    MainWindowFixture f;
    f.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    auto press = [](Qt::Key key) {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, key);
        QTest::qWait(20);
    };
    // F10 opens "File"; Right goes on to "Packet Help" with its first item
    // "Parse" current, Right opens it, and Return chooses "String Middle".
    press(Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnufle"));
    press(Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuopts"));
    press(Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuprse"));
    press(Qt::Key_Return);
    QTRY_VERIFY(f.window().toolWindow(Tool::StringMiddle));
}

void AccessibilityTest::swatchCanBePressedByAssistiveTechnology()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnusave", Tool::Colours);
    QAccessibleInterface* swatch =
        QAccessible::queryAccessibleInterface(window->control("Picture1"));
    QVERIFY(swatch && swatch->actionInterface());
    f.colourDialogs().confirm(ColourValue::Rgb(1, 2, 3));
    swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press returns before the click runs, as a push button's does, so a
    // screen reader is not held inside the call while the modal colour
    // dialog is open.
    QVERIFY(f.colourDialogs().titles.isEmpty());
    QTRY_COMPARE(f.colourDialogs().titles, QStringList{"Text Color"});
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

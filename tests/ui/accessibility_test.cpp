#include "test_support.h"
#include "ui/calculator/calculator_window.h"
#include "ui/main_menu.h"
#include "ui/qt_text.h"
#include "ui/swatch.h"
#include "ui/system_colours.h"
#include "ui/tool_registry.h"
#include "ui/tool_window.h"

#include <memory>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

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

// The role and name assistive technology should get for a control of the
// table: a field or a swatch is named by its label, a caption by its text.
struct Expected {
    QAccessible::Role role;
    QString name;
};

Expected ExpectedFor(const WindowTable& table, const ControlRow& row)
{
    auto labelText = [&table, &row] {
        const ControlRow* label = row.label ? FindRow(table, row.label) : nullptr;
        return label ? ToQString(label->text) : QString();
    };
    switch (row.kind) {
    case ControlKind::Label:
    case ControlKind::CentredLabel:
        return {QAccessible::StaticText, ToQString(row.text)};
    case ControlKind::SingleLineBox:
    case ControlKind::MultiLineBox:
        return {QAccessible::EditableText, labelText()};
    case ControlKind::Button:
        return {QAccessible::Button, ToQString(row.text)};
    case ControlKind::ColourSwatch:
        return {QAccessible::Button, labelText()};
    }
    return {QAccessible::NoRole, {}};
}

// The menu items a screen reader should find, as "name|caption": every entry
// of the menu but the separators.
QStringList MenuItems()
{
    QStringList items;
    for (const QString& item : ExpectedMenu())
        if (item.section(QLatin1Char('|'), 1, 1) != QLatin1String("-"))
            items << item.section(QLatin1Char('|'), 2) + QLatin1Char('|') +
                         item.section(QLatin1Char('|'), 1, 1);
    return items;
}

} // namespace

class AccessibilityTest final : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowExposesPadAndMenu();
    void everyToolWindowNamesItsControls();
    void menuIsReachableFromTheKeyboard();
    void swatchCanBePressedByAssistiveTechnology();
    void everyFieldAndSwatchSaysWhatItIsFor();
    void swatchDescriptionGivesItsColour_data();
    void swatchDescriptionGivesItsColour();
    void hexFieldIsDescribedByTheNoteAboveIt();
    void textBoxIsSeenAsQtsEditorOfItsKind_data();
    void textBoxIsSeenAsQtsEditorOfItsKind();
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

    // Every menu item, in every submenu, by its caption, once each and in
    // the order of the menu.
    QStringList items;
    for (const Node& node : Tree(f.window().menuBar()))
        if (node.role == QAccessible::MenuItem)
            items << node.objectName + QLatin1Char('|') + node.name;
    QCOMPARE(items, MenuItems());
}

void AccessibilityTest::everyToolWindowNamesItsControls()
{
    for (const Tool* tool : Tools()) {
        MainWindowFixture f;
        ToolWindow* window = f.open(tool->place.name);
        QVERIFY(window);
        const WindowTable& table = window->table();
        QCOMPARE(&table, &tool->window);
        const QList<Node> nodes = Tree(window);
        QCOMPARE(nodes.first().name, ToQString(table.caption));
        // A dialog, as a QDialog reports itself.
        QCOMPARE(nodes.first().role, QAccessible::Dialog);
        for (const ControlRow& row : table.controls) {
            const Expected expected = ExpectedFor(table, row);
            const QByteArray where = QByteArray(table.name) + ' ' + row.name;
            QVERIFY2(!expected.name.isEmpty(), where.constData());
            const Node* node = Find(nodes, QLatin1String(row.name));
            QVERIFY2(node, where.constData());
            QCOMPARE(node->role, expected.role);
            QCOMPARE(node->name, expected.name);
        }
    }
    // The calculator's popup menu items too.
    MainWindowFixture f;
    auto* calculator = qobject_cast<CalculatorWindow*>(f.open("mnucal"));
    QStringList names;
    for (const Node& node : Tree(calculator->popupMenu()))
        if (node.role == QAccessible::MenuItem)
            names << node.name;
    QCOMPARE(names, (QStringList{"Add", "Subtract", "Multiply", "Divide", "How"}));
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
    };
    // The open drop-down menu and its current item, as "menu|item".
    auto current = [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return QString();
        QAction* item = menu->activeAction();
        return menu->objectName() + QLatin1Char('|') + (item ? item->objectName() : QString());
    };
    // F10 lights "File" and Down opens it with "Clear" current; Right goes
    // on to "Packet Help" with its first item "Parse" current, Right opens
    // it with "String Middle" current, and Return chooses that. Each key
    // waits for the menu to get where the previous one takes it.
    press(Qt::Key_F10);
    QTRY_COMPARE(f.window().menuBar()->activeAction(),
                 f.window().menuBar()->actions().constFirst());
    press(Qt::Key_Down);
    QTRY_COMPARE(current(), QStringLiteral("mnufle|mnuclr"));
    press(Qt::Key_Right);
    QTRY_COMPARE(current(), QStringLiteral("mnuopts|mnuprse"));
    press(Qt::Key_Right);
    QTRY_COMPARE(current(), QStringLiteral("mnuprse|mnus2s"));
    press(Qt::Key_Return);
    QTRY_VERIFY(f.window().toolWindow("mnus2s"));
}

void AccessibilityTest::swatchCanBePressedByAssistiveTechnology()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnusave");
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

void AccessibilityTest::everyFieldAndSwatchSaysWhatItIsFor()
{
    for (const Tool* tool : Tools()) {
        MainWindowFixture f;
        ToolWindow* window = f.open(tool->place.name);
        QVERIFY(window);
        for (const ControlRow& row : window->table().controls) {
            const bool named = row.kind == ControlKind::SingleLineBox ||
                               row.kind == ControlKind::MultiLineBox ||
                               row.kind == ControlKind::ColourSwatch;
            QWidget* control = window->control(row.name);
            const QString where = window->objectName() + QLatin1Char(' ') + row.name;
            QCOMPARE(!row.hint.empty(), named);
            QCOMPARE(control->toolTip(), ToQString(row.hint));
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(node, qPrintable(where));
            // A note above the field comes first; a swatch goes on to say its colour.
            const ControlRow* note = row.note ? FindRow(window->table(), row.note) : nullptr;
            QCOMPARE(note != nullptr, row.note != nullptr);
            const QString description =
                note ? ToQString(note->text) + QStringLiteral(". ") + ToQString(row.hint)
                     : ToQString(row.hint);
            const QString told = node->text(QAccessible::Description);
            if (row.kind == ControlKind::ColourSwatch)
                QVERIFY2(told.startsWith(description + QStringLiteral(". Colour: ")),
                         qPrintable(told));
            else
                QCOMPARE(told, description);
        }
    }
}

// What a screen reader reads for each swatch: what it is for, then the
// colour it shows, from its design colour to each colour picked.
void AccessibilityTest::swatchDescriptionGivesItsColour_data()
{
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("design");
    QTest::newRow("Picture1") << "Picture1"
                              << "Click to choose the pad's text colour"
                              << "red 255, green 255, blue 255";
    QTest::newRow("Picture2") << "Picture2"
                              << "Click to choose the pad's background colour"
                              << "red 0, green 0, blue 0";
}

void AccessibilityTest::swatchDescriptionGivesItsColour()
{
    QFETCH(QString, swatch);
    QFETCH(QString, hint);
    QFETCH(QString, design);
    MainWindowFixture f;
    ToolWindow* window = f.open("mnusave");
    auto* control = qobject_cast<Swatch*>(window->control(qPrintable(swatch)));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
    QVERIFY(node);
    auto described = [node] { return node->text(QAccessible::Description); };
    QCOMPARE(described(), hint + QStringLiteral(". Colour: ") + design);

    f.colourDialogs().confirm(ColourValue::Rgb(0x12, 0x80, 0xFE));
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(described(), hint + QStringLiteral(". Colour: red 18, green 128, blue 254"));

    // A colour of the desktop's palette says which one it is.
    control->setColour(kSystemWindowText);
    const QColor shown = ToQColor(kSystemWindowText);
    QCOMPARE(described(), hint + QStringLiteral(". Colour: red %1, green %2, blue %3, the system "
                                                "colour 8")
                                     .arg(shown.red())
                                     .arg(shown.green())
                                     .arg(shown.blue()));
}

void AccessibilityTest::hexFieldIsDescribedByTheNoteAboveIt()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnuhxtovbcode");
    QVERIFY(window);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(window->control("Text1"));
    QVERIFY(field);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Hex:"));
    QVERIFY2(field->text(QAccessible::Description)
                 .startsWith(QStringLiteral("All Hex Codes Must Be 2 Chr's Long")),
             qPrintable(field->text(QAccessible::Description)));
}

namespace
{

// The flags of a state that are set, by name, so that two states that
// differ show where.
QString SetFlags(const QAccessible::State& state)
{
    const std::pair<const char*, quint64> flags[] = {
        {"disabled", state.disabled},
        {"selected", state.selected},
        {"focusable", state.focusable},
        {"focused", state.focused},
        {"pressed", state.pressed},
        {"checkable", state.checkable},
        {"checked", state.checked},
        {"checkStateMixed", state.checkStateMixed},
        {"readOnly", state.readOnly},
        {"hotTracked", state.hotTracked},
        {"defaultButton", state.defaultButton},
        {"expanded", state.expanded},
        {"collapsed", state.collapsed},
        {"busy", state.busy},
        {"expandable", state.expandable},
        {"marqueed", state.marqueed},
        {"animated", state.animated},
        {"invisible", state.invisible},
        {"offscreen", state.offscreen},
        {"sizeable", state.sizeable},
        {"movable", state.movable},
        {"selfVoicing", state.selfVoicing},
        {"selectable", state.selectable},
        {"linked", state.linked},
        {"traversed", state.traversed},
        {"multiSelectable", state.multiSelectable},
        {"extSelectable", state.extSelectable},
        {"passwordEdit", state.passwordEdit},
        {"hasPopup", state.hasPopup},
        {"modal", state.modal},
        {"active", state.active},
        {"invalid", state.invalid},
        {"editable", state.editable},
        {"multiLine", state.multiLine},
        {"selectableText", state.selectableText},
        {"supportsAutoCompletion", state.supportsAutoCompletion},
        {"searchEdit", state.searchEdit},
    };
    QStringList set;
    for (const auto& [name, on] : flags)
        if (on)
            set << QLatin1String(name);
    return set.join(QStringLiteral(", "));
}

// Gives the widget the focus and waits until it has it.
bool Focus(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([widget] { return widget->hasFocus(); });
}

} // namespace

// A screen reader is told the same of a text box as of Qt's own editor of
// its kind, with the focus elsewhere and with the focus: a single-line
// field's role and state are a QLineEdit's, a multi-line field's and the
// pad's a QPlainTextEdit's. Qt's platform bridges make every state they
// report (AT-SPI's multi-line among them) from these alone.
void AccessibilityTest::textBoxIsSeenAsQtsEditorOfItsKind_data()
{
    QTest::addColumn<QByteArray>("menuItem"); // none for the main window
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("pad") << QByteArray() << QByteArray("Text1") << true;
    for (const Tool* tool : Tools())
        for (const ControlRow& row : tool->window.controls)
            if (row.kind == ControlKind::SingleLineBox || row.kind == ControlKind::MultiLineBox)
                QTest::addRow("%s %s", tool->window.name, row.name)
                    << QByteArray(tool->place.name) << QByteArray(row.name)
                    << (row.kind == ControlKind::MultiLineBox);
}

void AccessibilityTest::textBoxIsSeenAsQtsEditorOfItsKind()
{
    QFETCH(QByteArray, menuItem);
    QFETCH(QByteArray, box);
    QFETCH(bool, multiLine);
    MainWindowFixture f;
    QWidget* window = &f.window();
    if (menuItem.isEmpty()) {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
    } else {
        window = f.open(menuItem.constData());
        QVERIFY(window);
    }
    auto* ours = window->findChild<QWidget*>(QLatin1String(box));
    QVERIFY(ours);
    // Qt's editor, and a button to hold the focus, in the same window.
    std::unique_ptr<QWidget> reference;
    if (multiLine)
        reference = std::make_unique<QPlainTextEdit>(window);
    else
        reference = std::make_unique<QLineEdit>(window);
    QPushButton elsewhere(window);
    reference->show();
    elsewhere.show();
    QAccessibleInterface* oursSeen = QAccessible::queryAccessibleInterface(ours);
    QAccessibleInterface* referenceSeen = QAccessible::queryAccessibleInterface(reference.get());
    QVERIFY(oursSeen && referenceSeen);
    QCOMPARE(oursSeen->role(), referenceSeen->role());

    for (const bool focused : {false, true}) {
        QVERIFY(Focus(focused ? ours : &elsewhere));
        const QAccessible::State oursState = oursSeen->state();
        QVERIFY(Focus(focused ? reference.get() : &elsewhere));
        const QAccessible::State referenceState = referenceSeen->state();
        QCOMPARE(SetFlags(oursState), SetFlags(referenceState));
        QVERIFY(oursState == referenceState);
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

/*
 * Checks the windows that write VB string-parsing code built on InStr, Mid and Replace from what
 * their fields hold. Fields fall into two kinds: literals, whose quotes are doubled and written
 * back into the field, and expressions, which go into the code as typed. Since a click works on
 * the text the previous one wrote back, literals grow with every press, and several tests press
 * twice to show it. Each test looks at the block added to the pad and at the fields afterwards.
 */
#include "test_support.h"
#include "tests/golden_blocks.h"
#include "ui/qt_text.h"
#include "ui/text_view/text_box.h"
#include "ui/tool_window.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quill;

class ParseWindowsTest final : public QObject
{
    Q_OBJECT

private slots:
    void designValuesGiveTheExampleBlock_data();
    void designValuesGiveTheExampleBlock();
    void eachPressDoublesTheQuotesAgain_data();
    void eachPressDoublesTheQuotesAgain();
    void stringMiddleEscapesBothMarkersAndNotTheExpressions();
    void replaceStringEscapesBothLiteralFields();
    void startAndLengthNeverWritesAField();
    void enterInAFieldDoesNotPressOk();
};

// These windows have their OK on Command1. The window opened as mnus2s has it on Command2 and is
// tested further down.
void ParseWindowsTest::designValuesGiveTheExampleBlock_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("block");
    QTest::newRow("String After") << QByteArray("mnustrb4") << "Command1"
                                  << ToQString(golden::kStringAfter);
    QTest::newRow("String Before")
        << QByteArray("straf") << "Command1" << ToQString(golden::kStringBefore);
    QTest::newRow("Start And Length")
        << QByteArray("mnustrnlnght") << "Command1" << ToQString(golden::kStartAndLength);
    QTest::newRow("Replace String")
        << QByteArray("mnurplestr") << "Command1" << ToQString(golden::kReplaceString);
}

void ParseWindowsTest::designValuesGiveTheExampleBlock()
{
    QFETCH(QByteArray, tool);
    QFETCH(QString, button);
    QFETCH(QString, block);
    MainWindowFixture f;
    f.window().show();
    ToolWindow* window = f.open(tool.constData());
    QVERIFY(window);
    Click(window->button(qPrintable(button)));
    QCOMPARE(Show(f.padText()), Show(ToText(QStringLiteral("\r\n\r\n") + block)));
    // Pressing OK adds the block but does not close the window, so it can be pressed again.
    QVERIFY(window->isVisible());
}

// One press leaves two quotes in Text2 and the next leaves four. The code line then shows five in
// a row, the four from the field and the one that opens or closes the VB string.
void ParseWindowsTest::eachPressDoublesTheQuotesAgain_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<QString>("afterFirst");
    QTest::addColumn<QString>("afterSecond");
    QTest::addColumn<QString>("secondLine2");
    QTest::newRow("String After") << QByteArray("mnustrb4") << "<\"\""
                                  << "<\"\"\"\""
                                  << "StringSt = \"<\"\"\"\"\"";
    QTest::newRow("String Before") << QByteArray("straf") << "\"\">"
                                   << "\"\"\"\">"
                                   << "StrBF = InStr(Text1.Text, \"\"\"\"\">\")";
}

void ParseWindowsTest::eachPressDoublesTheQuotesAgain()
{
    QFETCH(QByteArray, tool);
    QFETCH(QString, afterFirst);
    QFETCH(QString, afterSecond);
    QFETCH(QString, secondLine2);
    MainWindowFixture f;
    ToolWindow* window = f.open(tool.constData());
    Click(window->button("Command1"));
    QCOMPARE(ToQString(window->fieldText("Text2")), afterFirst);
    Click(window->button("Command1"));
    QCOMPARE(ToQString(window->fieldText("Text2")), afterSecond);
    // Each block starts with a blank line, so two presses split into an empty piece, the first
    // block and the second. A size of 3 also shows that no block has a blank line inside it.
    const QStringList blocks = ToQString(f.padText()).split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(blocks.size(), 3);
    // The block from the second press is the last piece, and index 1 is its second line, where the
    // literal stands.
    QCOMPARE(blocks[2].split(QStringLiteral("\r\n")).at(1), secondLine2);
    // The neighbouring fields hold expressions, so two presses must leave them as they were.
    QCOMPARE(window->fieldText("Text1"), Text(u"Text1.Text"));
    QCOMPARE(window->fieldText("Text3"), Text(u"Text2.Text"));
}

void ParseWindowsTest::stringMiddleEscapesBothMarkersAndNotTheExpressions()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnus2s");
    // Text1 and Text2 are the markers and get their quotes doubled. Text3 and Text4 are
    // expressions: the quotes in d("x") stay single, and the spaces around t reach the last line
    // of the block.
    window->setFieldText("Text1", u"a\"b");
    window->setFieldText("Text2", u"\"");
    window->setFieldText("Text3", u"d(\"x\")");
    window->setFieldText("Text4", u" t ");
    Click(window->button("Command2"));
    QCOMPARE(window->fieldText("Text1"), Text(u"a\"\"b"));
    QCOMPARE(window->fieldText("Text2"), Text(u"\"\""));
    QCOMPARE(window->fieldText("Text3"), Text(u"d(\"x\")"));
    // The second marker, a single quote, is doubled to two and then put between quotes, which
    // makes the four in the StrA line.
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nOn Error Resume Next\r\n"
                                     u"StringB = \"a\"\"b\"\r\n"
                                     u"StrB = InStr(d(\"x\"), StringB) + Len(StringB)\r\n"
                                     u"StrA = InStr(StrB,d(\"x\"), \"\"\"\")\r\n"
                                     u"StrM = Mid(d(\"x\"), StrB, StrA - StrB)\r\n"
                                     u" t  = StrM"));
    Click(window->button("Command2"));
    QCOMPARE(window->fieldText("Text1"), Text(u"a\"\"\"\"b"));
}

void ParseWindowsTest::replaceStringEscapesBothLiteralFields()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnurplestr");
    // Two presses take the one quote in each field to two and then to four. In the code the
    // string's own quote makes it five, before the a and after the b.
    window->setFieldText("Text2", u"\"a");
    window->setFieldText("Text3", u"b\"");
    Click(window->button("Command1"));
    Click(window->button("Command1"));
    QCOMPARE(window->fieldText("Text2"), Text(u"\"\"\"\"a"));
    QCOMPARE(window->fieldText("Text3"), Text(u"b\"\"\"\""));
    // The pad holds two blocks by now, so only the end, written by the second press, is compared.
    QVERIFY(
        f.padText().ends_with(u"Text2.Text = Replace(Text1.Text , \"\"\"\"\"a\", \"b\"\"\"\"\")"));
}

void ParseWindowsTest::startAndLengthNeverWritesAField()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnustrnlnght");
    window->setFieldText("Text1", u"x\"");
    window->setFieldText("Text2", u"");
    auto* start = qobject_cast<TextBox*>(window->control("Text1"));
    QVERIFY(start);
    // Puts the caret between the x and the quote. Writing the same text back would not show in the
    // field's text, but it would show in the caret.
    start->model().setCaret(1);
    Click(window->button("Command1"));
    Click(window->button("Command1"));
    QCOMPARE(start->model().caret(), 1u); // a write-back would have moved it
    QCOMPARE(window->fieldText("Text1"), Text(u"x\""));
    // Both values go in as typed: the quote is not doubled, and the empty length leaves nothing
    // between the comma and the bracket. As no field changes, both presses give the same block.
    const Text block = u"On Error Resume Next\r\nText2.Text= Mid(Text1.Text, x\", )";
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\n" + block + u"\r\n\r\n" + block));
}

void ParseWindowsTest::enterInAFieldDoesNotPressOk()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnus2s");
    // Enter and Escape go to the field that gets them: neither presses OK nor closes the window.
    QTest::keyClick(window->control("Text1"), Qt::Key_Return);
    QTest::keyClick(window->control("Text1"), Qt::Key_Escape);
    QCOMPARE(f.padText(), Text());
    QVERIFY(window->isVisible());
    // With the focus on OK, Enter and Space press it.
    window->button("Command2")->setFocus();
    QTest::keyClick(window->button("Command2"), Qt::Key_Return);
    QTest::keyClick(window->button("Command2"), Qt::Key_Space);
    // The line stands once in each block, so 2 means one press for each key. The count does not
    // depend on what the earlier Return did to Text1.
    QCOMPARE(ToQString(f.padText()).count(QStringLiteral("On Error Resume Next")), 2);
}

QTEST_MAIN(ParseWindowsTest)
#include "parse_windows_test.moc"

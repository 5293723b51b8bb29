/*
 * Drives the tool windows that turn a field into VB code or a character count, through a main
 * window made afresh for each test. A test opens a window by its menu name, keeps or replaces the
 * text of Text1, clicks Command1, then looks in two places: the pad, where each click appends a
 * block, and the field, which the click may have rewritten. Functions ending in _data feed rows to
 * the test of the same name, which runs once per row.
 */
#include "test_support.h"
#include "tests/golden_blocks.h"
#include "ui/qt_text.h"
#include "ui/text_view/text_box.h"
#include "ui/tool_window.h"
#include "ui/twips.h"

#include <QLabel>
#include <QTest>

using namespace quill;

class PacketWindowsTest final : public QObject
{
    Q_OBJECT

private slots:
    void designValuesGiveTheExampleBlocks_data();
    void designValuesGiveTheExampleBlocks();
    void secondOkAppendsTheSameBlockAgain();
    void emptyFieldGivesTheHeadingAndALineBreak();
    void hexTidyingWritesTheFieldBack();
    void textFieldJoinsItsLines();
    void getCountCountsWhatTheFieldHolds();
    void fieldsGiveBackEveryCharacter_data();
    void fieldsGiveBackEveryCharacter();
};

// Nothing types the field column in. It is what Text1 must hold after the click, so a row passes
// only if the window opens with a value that tidying leaves as it is.
void PacketWindowsTest::designValuesGiveTheExampleBlocks_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("block");
    QTest::newRow("Hex To vb Code") << QByteArray("mnuhxtovbcode") << "Command1"
                                    << "000C0A0D008000" << ToQString(golden::kHexToVbCode);
    QTest::newRow("Text To vb Code")
        << QByteArray("mnutxrtovc") << "Command1" << QString::fromUtf8("!À€ À€0À€")
        << ToQString(golden::kTextToVbCode);
    QTest::newRow("Get Count") << QByteArray("mnugetcount") << "Command1"
                               << "12345" << ToQString(golden::kGetCount);
}

void PacketWindowsTest::designValuesGiveTheExampleBlocks()
{
    QFETCH(QByteArray, tool);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, block);
    MainWindowFixture f;
    ToolWindow* window = f.open(tool.constData());
    Click(window->button(qPrintable(button)));
    // A block brings its own two line breaks, even at the top of an empty pad.
    QCOMPARE(Show(f.padText()), Show(ToText(QStringLiteral("\r\n\r\n") + block)));
    QCOMPARE(ToQString(window->fieldText("Text1")), field);
}

void PacketWindowsTest::secondOkAppendsTheSameBlockAgain()
{
    MainWindowFixture f;
    for (const char* tool : {"mnuhxtovbcode", "mnutxrtovc"}) {
        // Both tools share one pad. Without this, the second tool's first click would follow the
        // first tool's blocks, and the text taken below would hold more than one block.
        f.action(MenuCommand::Clear)->trigger();
        ToolWindow* window = f.open(tool);
        Click(window->button("Command1"));
        const Text once = f.padText();
        Click(window->button("Command1"));
        // Plain doubling holds because the first click leaves a field that gives the same block
        // again.
        QCOMPARE(Show(f.padText()), Show(once + once));
    }
}

void PacketWindowsTest::emptyFieldGivesTheHeadingAndALineBreak()
{
    MainWindowFixture f;
    ToolWindow* hex = f.open("mnuhxtovbcode");
    // Spaces, hyphens and line breaks are all that tidying has to remove here, so the field must
    // end up empty.
    hex->setFieldText("Text1", u" - \r\n -\r\n");
    Click(hex->button("Command1"));
    QCOMPARE(hex->fieldText("Text1"), Text());
    ToolWindow* text = f.open("mnutxrtovc");
    text->setFieldText("Text1", u"");
    Click(text->button("Command1"));
    // Three line breaks stand between the headings: one ends the first heading, with no code after
    // it, and two open the next block.
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nHex To vb Code:\r\n\r\n\r\nText To vb Code:\r\n"));
}

void PacketWindowsTest::hexTidyingWritesTheFieldBack()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnuhxtovbcode");
    // The space, the hyphen and the CR LF go, while the tab, the letter case and the non-hex
    // letters stay. That leaves seven characters, cut in pairs as 0A, bc, tab G and a lone Z, so
    // the last link has one digit place only.
    window->setFieldText("Text1", u"0 A-b\r\nc\tGZ");
    Click(window->button("Command1"));
    QCOMPARE(Show(window->fieldText("Text1")), Show(u"0Abc\tGZ"));
    QCOMPARE(Show(f.padText()),
             Show(u"\r\n\r\nHex To vb Code:\r\nChr(&H0A) + Chr(&Hbc) + Chr(&H\tG) + Chr(&HZ)"));
}

void PacketWindowsTest::textFieldJoinsItsLines()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnutxrtovc");
    auto* field = qobject_cast<TextBox*>(window->control("Text1"));
    QVERIFY(field);
    // Empties the window's opening value, so that the field holds just what is typed below.
    field->setText(u"");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("A"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("B "));
    // Return puts a CR LF into the field, and typing alone joins nothing; the click does that.
    QCOMPARE(Show(window->fieldText("Text1")), Show(u"A\r\nB "));
    Click(window->button("Command1"));
    // Joining removes the line break but not the space at the end, which becomes the last link,
    // Chr(32).
    QCOMPARE(Show(window->fieldText("Text1")), Show(u"AB "));
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nText To vb Code:\r\nChr(65) + Chr(66) + Chr(32)"));
}

void PacketWindowsTest::getCountCountsWhatTheFieldHolds()
{
    MainWindowFixture f;
    ToolWindow* window = f.open("mnugetcount");
    window->setFieldText("Text1", u"");
    Click(window->button("Command1"));
    // Four spaces count as 4, so nothing is trimmed before counting, and an empty field gives 0
    // rather than no block.
    window->setFieldText("Text1", u"    ");
    Click(window->button("Command1"));
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\nCurrent Count:\r\n0\r\nHow: Len(Text1.Text)"
                                     u"\r\n\r\nCurrent Count:\r\n4\r\nHow: Len(Text1.Text)"));
    QCOMPARE(window->fieldText("Text1"), Text(u"    "));
}

void PacketWindowsTest::fieldsGiveBackEveryCharacter_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("tidied");
    QTest::addColumn<QString>("line2Start");
    QTest::addColumn<int>("links");
    // A no-break space, a tab, a line separator, a control character and a
    // CR LF: the field gives every one back, and the chain sees them.
    const QString odd = QStringLiteral("a\u00A0\tb\u2028c\x01");
    // A character the code page lacks takes the code of a similar one.
    QTest::newRow("Text To vb Code, best fit")
        << QByteArray("mnutxrtovc") << QStringLiteral("\u0100\u00A0\t\u2082")
        << QStringLiteral("\u0100\u00A0\t\u2082") << "Chr(65) + Chr(160) + Chr(9) + Chr(50)" << 4;
    // The seven characters of odd give seven links, as the CR LF after them is dropped first. The
    // expected start ends before U+2028, so this row checks that character by the number of links,
    // not by its code.
    QTest::newRow("Text To vb Code, codes")
        << QByteArray("mnutxrtovc") << odd + QStringLiteral("\r\n") << odd
        << "Chr(97) + Chr(160) + Chr(9) + Chr(98) + " << 7;
    // The hex chain copies characters, so they reach it unchanged.
    QTest::newRow("Hex To vb Code, characters")
        << QByteArray("mnuhxtovbcode") << odd + QStringLiteral("\r\n") << odd
        << QStringLiteral("Chr(&Ha\u00A0) + Chr(&H\tb) + Chr(&H\u2028c) + Chr(&H\x01)") << 4;
}

void PacketWindowsTest::fieldsGiveBackEveryCharacter()
{
    QFETCH(QByteArray, tool);
    QFETCH(QString, field);
    QFETCH(QString, tidied);
    QFETCH(QString, line2Start);
    QFETCH(int, links);
    MainWindowFixture f;
    ToolWindow* window = f.open(tool.constData());
    window->setFieldText("Text1", ToText(field));
    // Checked before the click, so that a character lost in setting or reading the field is not
    // mistaken for an effect of the tidying.
    QCOMPARE(Show(window->fieldText("Text1")), Show(ToText(field)));
    Click(window->button("Command1"));
    QCOMPARE(Show(window->fieldText("Text1")), Show(ToText(tidied)));
    const QString pad = ToQString(f.padText());
    // The code starts after the heading's colon, CR and LF, hence the 3.
    const QString line2 = pad.mid(pad.indexOf(QLatin1String(":\r\n")) + 3);
    QVERIFY2(line2.startsWith(line2Start), qPrintable(Show(ToText(line2))));
    // The text tool makes a link for each character and the hex tool one for each pair, so the
    // same seven characters give 7 and 4.
    QCOMPARE(line2.count(QLatin1String("Chr(")), links);
}

// The class is declared in a .cpp file, so the moc output has to be included after it, or its
// Q_OBJECT members would have no definitions.
QTEST_MAIN(PacketWindowsTest)
#include "packet_windows_test.moc"

#include "test_support.h"
#include "tests/line_break_cases.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"
#include "ui/text_view/text_box.h"
#include "ui/text_view/text_box_accessible.h"
#include "ui/tool_window.h"
#include "ui/ui_fonts.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <random>

using namespace quill;

namespace
{

// A shown text box of either kind with the keyboard focus.
struct BoxFixture {
    explicit BoxFixture(TextBox::Mode mode, QSize size = QSize(400, 200)) : box(mode, tables)
    {
        box.resize(size);
        box.show();
        box.activateWindow();
        if (!QTest::qWaitForWindowActive(&box))
            qWarning("text box did not become active");
        box.setFocus();
    }
    AdvanceTables tables;
    TextBox box;
};

// Runs steps on a text box: "\"text" types text, anything else is a key
// sequence such as "Shift+Right".
void Press(TextBox& box, const QStringList& steps)
{
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1Char('"')))
            QTest::keyClicks(&box, step.mid(1));
        else
            QTest::keySequence(&box, QKeySequence::fromString(step));
    }
}

QAccessibleInterface* Accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// Records the text events assistive tools are sent.
QStringList& TextEvents()
{
    static QStringList events;
    return events;
}

void RecordTextEvent(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        TextEvents() << QStringLiteral("insert %1 %2")
                            .arg(e->changePosition())
                            .arg(Show(ToText(e->textInserted())));
        break;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        TextEvents() << QStringLiteral("remove %1 %2")
                            .arg(e->changePosition())
                            .arg(Show(ToText(e->textRemoved())));
        break;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        TextEvents() << QStringLiteral("update %1 %2 %3")
                            .arg(e->changePosition())
                            .arg(Show(ToText(e->textRemoved())), Show(ToText(e->textInserted())));
        break;
    }
    case QAccessible::TextCaretMoved:
        TextEvents() << QStringLiteral("caret %1")
                            .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    default:
        break;
    }
}

} // namespace

class TextBoxTest final : public QObject
{
    Q_OBJECT

private slots:
    void editingKeys_data();
    void editingKeys();
    void incomingLineBreaksBecomeCrLf_data();
    void incomingLineBreaksBecomeCrLf();
    void copyCutAndPasteGoThroughTheClipboard_data();
    void copyCutAndPasteGoThroughTheClipboard();
    void contextMenuHasTheStandardEntries();
    void pasteKeepsEveryCharacterOfTheBytes();
    void pasteTakesTheTextHoweverTheClipboardHoldsIt_data();
    void pasteTakesTheTextHoweverTheClipboardHoldsIt();
    void boxesOfOneFontShareOneAdvanceTable();
    void undoTakesBackAppendAndClearInThePad();
    void mouseSelectsCharactersWordsAndLines();
    void aSelectionOutOfFocusStaysInTheInactiveColours_data();
    void aSelectionOutOfFocusStaysInTheInactiveColours();
    void inputMethodPreeditAndCommit_data();
    void inputMethodPreeditAndCommit();
    void inputMethodQueriesDescribeTheCaret();
    void clickOrFocusLossEndsAComposition();
    void accessibleTextQueries_data();
    void accessibleTextQueries();
    void accessibleEditsAndEvents();
    void fieldWrapsAndKeepsTheCaretInView();
    void smallWheelStepsAddUpToARow();
    void scrollingStopsAtTheText();
    void endStaysOnAWrappedRow();
    void characterRectanglesTileAcrossTabsAndPairs();
    void rightToLeftCharactersAreFoundWhereTheyAreDrawn();
    void singleLineFieldHoldsEverythingInOneRow();
    void randomEditingKeepsTextAndGeometrySound_data();
    void randomEditingKeepsTextAndGeometrySound();
    void fiftyMegabyteLineReachesItsEnd();
    void wideLineRangeKeepsUpWithTyping();
    void rowsGrowAndShrinkWithWhatTheyDraw();
    void editedRowsShowWhatAFullPaintShows_data();
    void editedRowsShowWhatAFullPaintShows();
};

void TextBoxTest::editingKeys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchorAfter");
    QTest::addColumn<int>("caretAfter");
    const QString pair = QStringLiteral("a\U0001F600b");
    QTest::newRow("type in the middle") << "abc" << 1 << QStringList{"\"XY"} << "aXYbc" << 3 << 3;
    QTest::newRow("Backspace takes a surrogate pair")
        << pair << 3 << QStringList{"Backspace"} << "ab" << 1 << 1;
    QTest::newRow("Delete takes a combining sequence")
        << "ae\u0301b" << 1 << QStringList{"Del"} << "ab" << 1 << 1;
    QTest::newRow("Backspace takes a whole CR LF")
        << "a\r\nb" << 3 << QStringList{"Backspace"} << "ab" << 1 << 1;
    QTest::newRow("Right steps over a CR LF")
        << "a\r\nb" << 1 << QStringList{"Right"} << "a\r\nb" << 3 << 3;
    QTest::newRow("Left steps over a surrogate pair")
        << pair << 3 << QStringList{"Left"} << pair << 1 << 1;
    QTest::newRow("Enter makes CR LF") << "ab" << 1 << QStringList{"Return"} << "a\r\nb" << 3 << 3;
    QTest::newRow("Shift+Right selects, typing replaces")
        << "abcd" << 1 << QStringList{"Shift+Right", "Shift+Right", "\"X"} << "aXd" << 2 << 2;
    QTest::newRow("Shift+Left keeps the anchor")
        << "abcd" << 3 << QStringList{"Shift+Left", "Shift+Left"} << "abcd" << 3 << 1;
    QTest::newRow("Left collapses a selection to its start")
        << "abcd" << 1 << QStringList{"Shift+Right", "Shift+Right", "Left"} << "abcd" << 1 << 1;
    QTest::newRow("Ctrl+Right to the next word")
        << "one two three" << 0 << QStringList{"Ctrl+Right", "Ctrl+Right"} << "one two three" << 8
        << 8;
    QTest::newRow("Ctrl+Left to the word's start")
        << "one two three" << 13 << QStringList{"Ctrl+Left"} << "one two three" << 8 << 8;
    QTest::newRow("Ctrl+Shift+Left selects a word")
        << "one two" << 7 << QStringList{"Ctrl+Shift+Left"} << "one two" << 7 << 4;
    QTest::newRow("Home and End of a line")
        << "ab\r\ncd" << 5 << QStringList{"Home"} << "ab\r\ncd" << 4 << 4;
    QTest::newRow("End of a line") << "ab\r\ncd\r\n"
                                   << 4 << QStringList{"End"} << "ab\r\ncd\r\n"
                                   << 6 << 6;
    QTest::newRow("Ctrl+Home") << "ab\r\ncd" << 5 << QStringList{"Ctrl+Home"} << "ab\r\ncd" << 0
                               << 0;
    QTest::newRow("Ctrl+End") << "ab\r\ncd" << 1 << QStringList{"Ctrl+End"} << "ab\r\ncd" << 6 << 6;
    QTest::newRow("Down and Down keep the column")
        << "abcd\r\nx\r\nabcd" << 3 << QStringList{"Down", "Down"} << "abcd\r\nx\r\nabcd" << 12
        << 12;
    QTest::newRow("Page Down to the last line")
        << "ab\r\nb\r\nc" << 1 << QStringList{"PgDown"} << "ab\r\nb\r\nc" << 8 << 8;
    QTest::newRow("Select All and Delete")
        << "ab\r\ncd" << 1 << QStringList{"Ctrl+A", "Del"} << "" << 0 << 0;
    QTest::newRow("Ctrl+Backspace takes a word")
        << "one two" << 7 << QStringList{"Ctrl+Backspace"} << "one " << 4 << 4;
    QTest::newRow("Undo takes back the typing at once")
        << "ab" << 2 << QStringList{"\"cd", "Backspace", "Ctrl+Z", "Ctrl+Z"} << "ab" << 2 << 2;
    QTest::newRow("Redo puts it back")
        << "ab" << 2 << QStringList{"\"cd", "Ctrl+Z", "Ctrl+Shift+Z"} << "abcd" << 4 << 4;
    QTest::newRow("Tab is a character in the pad")
        << "ab" << 1 << QStringList{"Tab"} << "a\tb" << 2 << 2;
}

void TextBoxTest::editingKeys()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(int, anchorAfter);
    QFETCH(int, caretAfter);
    BoxFixture f(TextBox::Mode::Pad);
    f.box.setText(ToText(start));
    f.box.model().setCaret(static_cast<std::size_t>(caret));
    Press(f.box, steps);
    QCOMPARE(Show(f.box.model().text()), Show(ToText(text)));
    QCOMPARE(f.box.model().anchor(), static_cast<std::size_t>(anchorAfter));
    QCOMPARE(f.box.model().caret(), static_cast<std::size_t>(caretAfter));
}

void TextBoxTest::incomingLineBreaksBecomeCrLf_data()
{
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("held");
    for (const line_break_cases::Case& c : line_break_cases::kCases)
        QTest::newRow(c.name) << ToQString(c.in) << ToQString(c.crLf);
}

void TextBoxTest::incomingLineBreaksBecomeCrLf()
{
    QFETCH(QString, incoming);
    QFETCH(QString, held);
    BoxFixture f(TextBox::Mode::MultiLine);
    // Pasted.
    QGuiApplication::clipboard()->setText(incoming);
    QTest::keySequence(&f.box, QKeySequence::Paste);
    QCOMPARE(Show(f.box.model().text()), Show(ToText(held)));
    // Committed by an input method.
    f.box.setText(u"");
    QInputMethodEvent commit;
    commit.setCommitString(incoming);
    QApplication::sendEvent(&f.box, &commit);
    QCOMPARE(Show(f.box.model().text()), Show(ToText(held)));
    // Set and inserted by an assistive tool.
    QAccessibleInterface* accessible = Accessible(&f.box);
    accessible->setText(QAccessible::Value, incoming);
    QCOMPARE(Show(f.box.model().text()), Show(ToText(held)));
    accessible->editableTextInterface()->insertText(0, incoming);
    QCOMPARE(Show(f.box.model().text()), Show(ToText(held + held)));
    // Dropped.
    f.box.setText(u"");
    QMimeData data;
    data.setText(incoming);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.box.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.box.viewport(), &drop);
    QCOMPARE(Show(f.box.model().text()), Show(ToText(held)));
}

void TextBoxTest::copyCutAndPasteGoThroughTheClipboard_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("pasted");
    for (const line_break_cases::Case& c : line_break_cases::kCases)
        QTest::newRow(c.name) << ToQString(c.in) << ToQString(c.lf) << ToQString(c.crLf);
}

void TextBoxTest::copyCutAndPasteGoThroughTheClipboard()
{
    QFETCH(QString, held);
    QFETCH(QString, copied);
    QFETCH(QString, pasted);
    BoxFixture f(TextBox::Mode::MultiLine);
    f.box.setText(ToText(held));
    QTest::keySequence(&f.box, QKeySequence::SelectAll);
    QTest::keySequence(&f.box, QKeySequence::Copy);
    // Out with the platform's LF, every other character as held.
    QCOMPARE(Show(ToText(QGuiApplication::clipboard()->text())), Show(ToText(copied)));
    QTest::keySequence(&f.box, QKeySequence::Cut);
    QCOMPARE(f.box.model().text(), Text());
    QTest::keySequence(&f.box, QKeySequence::Paste);
    QTest::keySequence(&f.box, QKeySequence::Paste);
    // Back in with CR LF and every other character whole.
    QCOMPARE(Show(f.box.model().text()), Show(ToText(pasted + pasted)));
    QCOMPARE(f.box.model().caret(), static_cast<std::size_t>(2 * pasted.size()));
}

void TextBoxTest::pasteKeepsEveryCharacterOfTheBytes()
{
    // Another program's clipboard holds UTF-8 bytes: a leading U+FEFF is a
    // character of the text, not a byte-order mark, and a NUL is kept.
    const QByteArray bytes("\xEF\xBB\xBFx\0y\0", 7);
    const Text expected(u"\uFEFFx\0y\0", 5);
    for (const char* format : {"text/plain;charset=utf-8", "text/plain"}) {
        BoxFixture f(TextBox::Mode::MultiLine);
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(format), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keySequence(&f.box, QKeySequence::Paste);
        QCOMPARE(Show(f.box.model().text()), Show(expected));
        // And what the box copies comes back whole.
        f.box.selectAll();
        f.box.copy();
        f.box.setText(u"");
        QTest::keySequence(&f.box, QKeySequence::Paste);
        QCOMPARE(Show(f.box.model().text()), Show(expected));
    }
}

void TextBoxTest::pasteTakesTheTextHoweverTheClipboardHoldsIt_data()
{
    // The clipboard may hold the text as a QString (a copy of this program,
    // taken as it is) or as UTF-8 bytes under either format, or both, as
    // this program's own copies do; a single-line field pastes as the pad
    // and the fields do. A NUL and a leading U+FEFF are characters in each.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("held");
    const std::pair<const char*, TextBox::Mode> modes[] = {{"pad", TextBox::Mode::Pad},
                                                           {"field", TextBox::Mode::MultiLine},
                                                           {"one row", TextBox::Mode::SingleLine}};
    for (const auto& [modeName, mode] : modes)
        for (const char* holds : {"string", "utf-8", "plain bytes", "string and utf-8"})
            for (const line_break_cases::Case& c : line_break_cases::kCases)
                QTest::addRow("%s, %s, %s", modeName, holds, c.name)
                    << static_cast<int>(mode) << QString::fromLatin1(holds) << ToQString(c.in)
                    << ToQString(c.crLf);
}

void TextBoxTest::pasteTakesTheTextHoweverTheClipboardHoldsIt()
{
    QFETCH(int, mode);
    QFETCH(QString, holds);
    QFETCH(QString, incoming);
    QFETCH(QString, held);
    BoxFixture f(static_cast<TextBox::Mode>(mode));
    auto* data = new QMimeData;
    if (holds.startsWith(QStringLiteral("string")))
        data->setText(incoming);
    if (holds.endsWith(QStringLiteral("utf-8")))
        data->setData(QStringLiteral("text/plain;charset=utf-8"), incoming.toUtf8());
    if (holds == QStringLiteral("plain bytes"))
        data->setData(QStringLiteral("text/plain"), incoming.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
    f.box.setText(u"<>");
    f.box.editor().select(1, 1);
    QTest::keySequence(&f.box, QKeySequence::Paste);
    QCOMPARE(Show(f.box.model().text()), Show(u"<" + ToText(held) + u">"));
    QCOMPARE(f.box.model().caret(), static_cast<std::size_t>(1 + held.size()));
}

void TextBoxTest::boxesOfOneFontShareOneAdvanceTable()
{
    AdvanceTables tables;
    const QFont font = QApplication::font();
    QFont bigger = font;
    bigger.setPointSizeF(font.pointSizeF() * 2);
    {
        TextBox line(TextBox::Mode::SingleLine, tables);
        TextBox field(TextBox::Mode::MultiLine, tables);
        line.setText(u"ab");
        field.setText(u"ab");
        QCOMPARE(tables.inUse(), std::size_t{1});
        // A box of another font measures with a table of its own...
        field.setFont(bigger);
        QCOMPARE(tables.inUse(), std::size_t{2});
        QVERIFY(field.characterRect(1).left() > line.characterRect(1).left());
        // ...which goes when no box uses it.
        field.setFont(font);
        QCOMPARE(tables.inUse(), std::size_t{1});
    }
    QCOMPARE(tables.inUse(), std::size_t{0});
}

void TextBoxTest::contextMenuHasTheStandardEntries()
{
    BoxFixture f(TextBox::Mode::Pad);
    f.box.setText(u"abc");
    f.box.model().setSelection(0, 2);
    std::unique_ptr<QMenu> menu(f.box.createStandardContextMenu());
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries << QStringLiteral("-");
            continue;
        }
        entries << QStringLiteral("%1|%2|%3")
                       .arg(action->text(), action->shortcut().toString(),
                            action->isEnabled() ? "on" : "off");
    }
    const QStringList expected = {
        "&Undo|Ctrl+Z|off",
        "&Redo|" + QKeySequence(QKeySequence::Redo).toString() + "|off",
        "-",
        "Cu&t|Ctrl+X|on",
        "&Copy|Ctrl+C|on",
        "&Paste|Ctrl+V|" + QString(QGuiApplication::clipboard()->text().isEmpty() ? "off" : "on"),
        "Delete|Del|on",
        "-",
        "Select All|Ctrl+A|on",
    };
    QCOMPARE(entries, expected);
    // The Delete entry does what it says.
    menu->actions().at(6)->trigger();
    QCOMPARE(f.box.model().text(), Text(u"c"));
}

void TextBoxTest::undoTakesBackAppendAndClearInThePad()
{
    MainWindowFixture f;
    f.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    PadView* pad = f.window().pad();
    pad->padModel().AppendBlock(u"one");
    pad->padModel().AppendBlock(u"two");
    f.action(MenuCommand::Clear)->trigger();
    QCOMPARE(f.padText(), Text());
    pad->setFocus();
    QTest::keySequence(pad, QKeySequence::Undo);
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\none\r\n\r\ntwo"));
    QTest::keySequence(pad, QKeySequence::Undo);
    QCOMPARE(Show(f.padText()), Show(u"\r\n\r\none"));
    QTest::keySequence(pad, QKeySequence::Redo);
    QTest::keySequence(pad, QKeySequence::Redo);
    QCOMPARE(f.padText(), Text());
}

void TextBoxTest::mouseSelectsCharactersWordsAndLines()
{
    BoxFixture f(TextBox::Mode::Pad);
    f.box.setText(u"alpha beta\r\ngamma");
    QWidget* viewport = f.box.viewport();
    const QPoint inBeta = f.box.characterRect(7).center();
    // A click places the caret at the nearer edge of a character.
    QTest::mouseClick(viewport, Qt::LeftButton, {},
                      f.box.characterRect(7).topLeft() + QPoint(1, 2));
    QCOMPARE(f.box.model().caret(), 7u);
    QVERIFY(!f.box.model().hasSelection());
    // Shift+click extends the selection from there.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier,
                      f.box.characterRect(15).topLeft() + QPoint(1, 2));
    QCOMPARE(f.box.model().anchor(), 7u);
    QCOMPARE(f.box.model().caret(), 15u);
    // A double click selects the word, a third click the line with its break.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, inBeta);
    QCOMPARE(ToQString(f.box.model().selectedText()), QStringLiteral("beta"));
    QTest::mousePress(viewport, Qt::LeftButton, {}, inBeta);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, inBeta);
    QCOMPARE(Show(f.box.model().selectedText()), Show(u"alpha beta\r\n"));
    // Dragging selects what the pointer passes.
    QTest::mousePress(viewport, Qt::LeftButton, {},
                      f.box.characterRect(12).topLeft() + QPoint(1, 2));
    QTest::mouseMove(viewport, f.box.characterRect(15).topLeft() + QPoint(1, 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {},
                        f.box.characterRect(15).topLeft() + QPoint(1, 2));
    QCOMPARE(ToQString(f.box.model().selectedText()), QStringLiteral("gam"));
}

void TextBoxTest::inputMethodPreeditAndCommit_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaceFrom");
    QTest::addColumn<int>("replaceLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("pre-edit leaves the text alone") << "ab" << 1 << "ka"
                                                    << "" << 0 << 0 << "ab" << 1;
    QTest::newRow("commit goes in at the caret") << "ab" << 1 << ""
                                                 << "\u304B" << 0 << 0 << "a\u304Bb" << 2;
    QTest::newRow("commit replaces the text before the caret") << "abc" << 2 << ""
                                                               << "X" << -1 << 1 << "aXc" << 2;
    QTest::newRow("committed line break is CR LF") << "" << 0 << ""
                                                   << "a\nb" << 0 << 0 << "a\r\nb" << 4;
}

void TextBoxTest::inputMethodPreeditAndCommit()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    QFETCH(QString, text);
    QFETCH(int, caretAfter);
    BoxFixture f(TextBox::Mode::MultiLine);
    f.box.setText(ToText(start));
    f.box.model().setCaret(static_cast<std::size_t>(caret));
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit, replaceFrom, replaceLength);
    QApplication::sendEvent(&f.box, &event);
    QCOMPARE(Show(f.box.model().text()), Show(ToText(text)));
    QCOMPARE(f.box.model().caret(), static_cast<std::size_t>(caretAfter));
    // The pre-edit text is shown but never held; an empty event ends it.
    QInputMethodEvent end;
    QApplication::sendEvent(&f.box, &end);
    QCOMPARE(Show(f.box.model().text()), Show(ToText(text)));
}

void TextBoxTest::clickOrFocusLossEndsAComposition()
{
    // A composition under way when the user clicks elsewhere, or leaves the
    // box, goes in as typed rather than staying drawn where the caret was.
    BoxFixture f(TextBox::Mode::MultiLine);
    f.box.setText(u"ab");
    f.box.model().setCaret(1);
    QInputMethodEvent composing(QStringLiteral("k"), {});
    QApplication::sendEvent(&f.box, &composing);
    const QRect first = f.box.characterRect(0);
    QTest::mouseClick(f.box.viewport(), Qt::LeftButton, {},
                      QPoint(first.left() + 1, first.center().y()));
    QCOMPARE(Show(f.box.model().text()), Show(u"akb"));
    QInputMethodEvent again(QStringLiteral("x"), {});
    QApplication::sendEvent(&f.box, &again);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&f.box, &out);
    QCOMPARE(Show(f.box.model().text()), Show(u"xakb"));
}

void TextBoxTest::inputMethodQueriesDescribeTheCaret()
{
    BoxFixture f(TextBox::Mode::MultiLine);
    f.box.setText(u"first\r\nsecond line");
    f.box.model().setSelection(7, 13);
    QCOMPARE(f.box.inputMethodQuery(Qt::ImEnabled).toBool(), true);
    QCOMPARE(f.box.inputMethodQuery(Qt::ImSurroundingText).toString(),
             QStringLiteral("second line"));
    QCOMPARE(f.box.inputMethodQuery(Qt::ImCursorPosition).toInt(), 6);
    QCOMPARE(f.box.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 0);
    QCOMPARE(f.box.inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("second"));
    QCOMPARE(f.box.inputMethodQuery(Qt::ImTextBeforeCursor).toString(), QStringLiteral("second"));
    const QRect caret = f.box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(f.box.rect().contains(caret));
    QVERIFY(caret.top() > f.box.characterRect(0).top());
}

void TextBoxTest::accessibleTextQueries_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The text: "one two\r\nthree"
    QTest::newRow("character") << 4 << int(QAccessible::CharBoundary) << "t"
                               << " "
                               << "w";
    QTest::newRow("character at the line break") << 7 << int(QAccessible::CharBoundary) << "\r\n"
                                                 << "o"
                                                 << "t";
    // Between the CR and the LF is still the line break, and the character
    // before the one after it is the whole break.
    QTest::newRow("character inside the line break")
        << 8 << int(QAccessible::CharBoundary) << "\r\n"
        << "o"
        << "t";
    QTest::newRow("character after the line break") << 9 << int(QAccessible::CharBoundary) << "t"
                                                    << "\r\n"
                                                    << "h";
    QTest::newRow("word") << 5 << int(QAccessible::WordBoundary) << "two"
                          << " "
                          << "\r\n";
    QTest::newRow("line") << 2 << int(QAccessible::LineBoundary) << "one two"
                          << ""
                          << "three";
    QTest::newRow("second line") << 10 << int(QAccessible::LineBoundary) << "three"
                                 << "one two"
                                 << "";
    QTest::newRow("everything") << 3 << int(QAccessible::NoBoundary) << "one two\r\nthree"
                                << ""
                                << "";
}

void TextBoxTest::accessibleTextQueries()
{
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);
    BoxFixture f(TextBox::Mode::Pad);
    f.box.setText(u"one two\r\nthree");
    QAccessibleTextInterface* text = Accessible(&f.box)->textInterface();
    QVERIFY(text);
    const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
    int start = -1;
    int end = -1;
    const QString found = text->textAtOffset(offset, type, &start, &end);
    QCOMPARE(Show(ToText(found)), Show(ToText(at)));
    QCOMPARE(text->text(start, end), found);
    QVERIFY(start <= offset && (offset < end || end == text->characterCount()));
    QCOMPARE(Show(ToText(text->textBeforeOffset(offset, type, &start, &end))),
             Show(ToText(before)));
    QCOMPARE(Show(ToText(text->textAfterOffset(offset, type, &start, &end))), Show(ToText(after)));
}

void TextBoxTest::accessibleEditsAndEvents()
{
    BoxFixture f(TextBox::Mode::Pad);
    const auto previous = SetAccessibilityNotifier(&RecordTextEvent);
    TextEvents().clear();
    QAccessibleInterface* accessible = Accessible(&f.box);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = accessible->textInterface();
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    QVERIFY(text && editable);

    editable->insertText(0, QStringLiteral("hello world"));
    editable->replaceText(0, 5, QStringLiteral("HELLO"));
    editable->deleteText(5, 11);
    text->setCursorPosition(2);
    SetAccessibilityNotifier(previous);

    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("HELLO"));
    QCOMPARE(text->characterCount(), 5);
    QCOMPARE(text->cursorPosition(), 2);
    const QStringList expected = {
        "insert 0 hello world",
        "caret 11",
        "update 0 hello HELLO",
        "caret 5",
        "remove 5  world",
        "caret 5",
        "caret 2",
    };
    QCOMPARE(TextEvents(), expected);

    text->setSelection(0, 1, 4);
    int start = -1;
    int end = -1;
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(1, 4));
    // Character rectangles stand in order across the box, on the screen.
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    QVERIFY(first.width() > 0 && first.height() > 0);
    QCOMPARE(second.left(), first.right() + 1);
    QVERIFY(f.box.viewport()
                ->rect()
                .translated(f.box.viewport()->mapToGlobal(QPoint()))
                .contains(first));
    QCOMPARE(text->offsetAtPoint(second.center() + QPoint(-1, 0)), 1);
}

void TextBoxTest::fieldWrapsAndKeepsTheCaretInView()
{
    BoxFixture f(TextBox::Mode::MultiLine, QSize(200, 120));
    QVERIFY(!f.box.horizontalScrollBar()->isVisible());
    QVERIFY(!f.box.verticalScrollBar()->isVisible());
    const QString longLine(5000, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(longLine);
    QTest::keySequence(&f.box, QKeySequence::Paste);
    // No character was added to wrap the line, and the end is in view.
    QCOMPARE(f.box.model().text(), ToText(longLine));
    QVERIFY(f.box.viewport()->rect().contains(f.box.caretRect()));
    // Its rows are as wide as the box: the 2nd character of the 2nd row
    // stands under the 2nd of the first.
    const QRect firstRow = f.box.characterRect(1);
    QTest::keySequence(&f.box, QKeySequence::MoveToStartOfDocument);
    QVERIFY(f.box.viewport()->rect().contains(f.box.caretRect()));
    QTest::keySequence(&f.box, QKeySequence::MoveToNextLine);
    const std::size_t below = f.box.model().caret();
    QVERIFY(below > 10 && below < 100);
    QVERIFY(f.box.characterRect(below).top() > firstRow.top());
    QVERIFY(f.box.characterRect(below).right() < f.box.viewport()->width());
}

void TextBoxTest::endStaysOnAWrappedRow()
{
    BoxFixture f(TextBox::Mode::MultiLine, QSize(200, 150));
    f.box.setText(Text(200, u'a'));
    f.box.model().setCaret(0);
    const int firstRowY = f.box.caretRect().y();
    Press(f.box, {"End"});
    const std::size_t rowEnd = f.box.model().caret();
    QVERIFY(rowEnd > 0 && rowEnd < 200);
    // Drawn at the end of the first row, and End again keeps it there.
    QCOMPARE(f.box.caretRect().y(), firstRowY);
    QVERIFY(f.box.caretRect().x() > f.box.characterRect(rowEnd - 1).x());
    Press(f.box, {"End"});
    QCOMPARE(f.box.model().caret(), rowEnd);
    QCOMPARE(f.box.caretRect().y(), firstRowY);
    // Home goes back to the start of that row; a character typed at the
    // row's end goes after its last character.
    Press(f.box, {"Home"});
    QCOMPARE(f.box.model().caret(), 0u);
    Press(f.box, {"End"});
    QTest::keyClicks(&f.box, QStringLiteral("b"));
    QCOMPARE(f.box.model().text()[rowEnd], u'b');
}

void TextBoxTest::scrollingStopsAtTheText()
{
    {
        // The horizontal range follows the widest line both ways.
        BoxFixture f(TextBox::Mode::Pad, QSize(200, 150));
        f.box.setText(u"short\r\n" + Text(400, u'w') + u"\r\nshort");
        QVERIFY(f.box.horizontalScrollBar()->maximum() > 0);
        f.box.model().setSelection(7, 407);
        QTest::keyClick(&f.box, Qt::Key_Delete);
        QCOMPARE(f.box.horizontalScrollBar()->maximum(), 0);
    }
    // The first line is far wider than the view, whatever the font.
    Text lines = u"far " + Text(300, u'w') + u"\r\n";
    for (int i = 0; i < 60; ++i)
        lines += u"line " + DecimalText(i) + u" of words that wrap in a field\r\n";
    lines += u"last";
    for (const TextBox::Mode mode : {TextBox::Mode::Pad, TextBox::Mode::MultiLine}) {
        BoxFixture f(mode, QSize(200, 150));
        f.box.setText(lines);
        // Ctrl+End shows the start of the last line, caret and all.
        QTest::keySequence(&f.box, QKeySequence::MoveToEndOfDocument);
        const QRect view = f.box.viewport()->rect();
        QVERIFY(view.contains(f.box.caretRect()));
        QVERIFY(view.contains(f.box.characterRect(f.box.model().size() - 4)));
        // Also from the far end of a long line.
        QTest::keySequence(&f.box, QKeySequence::MoveToStartOfDocument);
        QTest::keySequence(&f.box, QKeySequence::MoveToEndOfLine);
        QTest::keySequence(&f.box, QKeySequence::MoveToEndOfDocument);
        QVERIFY(view.contains(f.box.characterRect(f.box.model().size() - 4)));
        // The wheel stops with the last row at the bottom, never past it.
        QTest::keySequence(&f.box, QKeySequence::MoveToStartOfDocument);
        for (int turn = 0; turn < 200; ++turn) {
            QWheelEvent wheel(QPointF(50, 50), f.box.mapToGlobal(QPointF(50, 50)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(f.box.viewport(), &wheel);
        }
        QVERIFY(view.contains(f.box.characterRect(f.box.model().size() - 4)));
        QVERIFY(!view.contains(f.box.characterRect(0)));
        const QRect last = f.box.characterRect(f.box.model().size() - 4);
        QVERIFY2(last.bottom() > view.bottom() - 2 * last.height(),
                 qPrintable(
                     QStringLiteral("last row at %1 of %2").arg(last.bottom()).arg(view.bottom())));
    }
}

void TextBoxTest::smallWheelStepsAddUpToARow()
{
    BoxFixture f(TextBox::Mode::MultiLine, QSize(200, 60));
    f.box.setText(Text(2000, u'7'));
    const QRect top = f.box.characterRect(0);
    const QPointF at(50, 20);
    // Twelve steps of a tenth of a notch: one notch in all, which moves rows.
    for (int i = 0; i < 12; ++i) {
        QWheelEvent step(at, f.box.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -10),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.box.viewport(), &step);
    }
    QVERIFY2(f.box.characterRect(0).top() < top.top(), "the field did not scroll");
}

void TextBoxTest::characterRectanglesTileAcrossTabsAndPairs()
{
    BoxFixture f(TextBox::Mode::Pad);
    const Text text = u"a\tb\U0001F600c\u00A0d\u0301e";
    f.box.setText(text);
    // Each character starts where the one before it ends, a pair and a
    // combining sequence counting as one.
    const std::size_t starts[] = {0, 1, 2, 3, 5, 6, 7, 9};
    for (std::size_t i = 0; i + 1 < std::size(starts); ++i) {
        const QRect here = f.box.characterRect(starts[i]);
        const QRect next = f.box.characterRect(starts[i + 1]);
        QCOMPARE(next.left(), here.right() + 1);
        QVERIFY2(here.width() > 0, qPrintable(QString::number(starts[i])));
    }
    // A tab reaches the next stop, 80 pixels from the line's start.
    QCOMPARE(f.box.characterRect(2).left() - f.box.characterRect(0).left(), 80);
    // The caret stops at those boundaries and nowhere else.
    f.box.model().setCaret(0);
    for (std::size_t i = 1; i < std::size(starts); ++i) {
        QTest::keySequence(&f.box, QKeySequence::MoveToNextChar);
        QCOMPARE(f.box.model().caret(), starts[i]);
    }
}

void TextBoxTest::rightToLeftCharactersAreFoundWhereTheyAreDrawn()
{
    BoxFixture f(TextBox::Mode::Pad);
    const Text text = u"ab \u05E9\u05DC\u05D5\u05DD cd";
    f.box.setText(text);
    // The Hebrew word runs right to left: its first letter is drawn right
    // of its last, and a click on any letter finds that letter.
    QVERIFY(f.box.characterRect(3).left() > f.box.characterRect(4).left());
    QVERIFY(f.box.characterRect(4).left() > f.box.characterRect(5).left());
    QVERIFY(f.box.characterRect(5).left() > f.box.characterRect(6).left());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const QRect drawn = f.box.characterRect(i);
        QVERIFY(drawn.width() > 0);
        const std::size_t found = f.box.positionAt(drawn.center());
        QVERIFY2(found == i || found == i + 1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(i).arg(found)));
    }
    // On a line that reads right to left, Home puts the caret by the first
    // letter, at the right, and End by the last, at the left, in each kind
    // of box.
    for (const TextBox::Mode mode : {TextBox::Mode::Pad, TextBox::Mode::SingleLine}) {
        BoxFixture g(mode);
        const Text hebrew = u"\u05E9\u05DC\u05D5\u05DD";
        g.box.setText(hebrew);
        QTest::keyClick(&g.box, Qt::Key_Home);
        const int home = g.box.caretRect().left();
        QTest::keyClick(&g.box, Qt::Key_End);
        const int end = g.box.caretRect().left();
        QVERIFY2(home > end, qPrintable(QStringLiteral("Home %1, End %2").arg(home).arg(end)));
        QVERIFY(std::abs(home - g.box.characterRect(0).right()) <= 1);
        QVERIFY(std::abs(end - g.box.characterRect(3).left()) <= 1);
    }
}

void TextBoxTest::singleLineFieldHoldsEverythingInOneRow()
{
    BoxFixture f(TextBox::Mode::SingleLine, QSize(120, 22));
    f.box.setText(u"ab");
    QCOMPARE(f.box.model().caret(), 2u); // at the end, as a line edit leaves it
    // A pasted line break is kept (as CR LF) but makes no second row.
    QGuiApplication::clipboard()->setText(QStringLiteral("c\nd"));
    QTest::keySequence(&f.box, QKeySequence::Paste);
    QCOMPARE(Show(f.box.model().text()), Show(u"abc\r\nd"));
    QCOMPARE(f.box.characterRect(5).top(), f.box.characterRect(0).top());
    QVERIFY(f.box.characterRect(5).left() > f.box.characterRect(2).left());
    // Enter, Up and Down change nothing.
    Press(f.box, {"Return", "Up", "Down"});
    QCOMPARE(Show(f.box.model().text()), Show(u"abc\r\nd"));
    QCOMPARE(f.box.model().caret(), 6u);
    // A long text scrolls sideways to keep the caret in view.
    const QString longText(2000, QLatin1Char('w'));
    f.box.setText(ToText(longText));
    QVERIFY(f.box.viewport()->rect().contains(f.box.caretRect()));
    QTest::keySequence(&f.box, QKeySequence::MoveToStartOfLine);
    QCOMPARE(f.box.horizontalOffset(), 0.0);
    QVERIFY(f.box.viewport()->rect().contains(f.box.caretRect()));
    QCOMPARE(Accessible(&f.box)->state().multiLine, false);
    // Backspacing a long text down to a few characters scrolls back so
    // that they are all in view, the first one at the left.
    f.box.setText(std::u16string(100, u'a'));
    QVERIFY(f.box.horizontalOffset() > 0);
    for (int i = 0; i < 95; ++i)
        QTest::keyClick(&f.box, Qt::Key_Backspace);
    QCOMPARE(f.box.model().text(), Text(5, u'a'));
    QCOMPARE(f.box.horizontalOffset(), 0.0);
}

void TextBoxTest::randomEditingKeepsTextAndGeometrySound_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("pad") << int(TextBox::Mode::Pad);
    QTest::newRow("field") << int(TextBox::Mode::MultiLine);
    QTest::newRow("single line") << int(TextBox::Mode::SingleLine);
}

void TextBoxTest::randomEditingKeepsTextAndGeometrySound()
{
    QFETCH(int, mode);
    BoxFixture f(static_cast<TextBox::Mode>(mode), QSize(90, 60));
    std::mt19937 random(11);
    const QStringList typed = {"a",      "W", "\t",     "\U0001F600",  "e\u0301",
                               "\u05D0", " ", "\u00A0", "wwwwwwwwwwww"};
    const QList<QKeySequence::StandardKey> keys = {
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextLine,
        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextPage,
        QKeySequence::MoveToPreviousPage,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousLine,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::Delete,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Paste,
        QKeySequence::Cut,
        QKeySequence::InsertParagraphSeparator,
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny\rz\r\n"));
    for (int step = 0; step < 1500; ++step) {
        const auto pick = static_cast<unsigned>(random() % 6);
        if (pick < 3) {
            // Typed as a keyboard layout would send it, text and all.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                            typed.at(static_cast<qsizetype>(random() % typed.size())));
            QApplication::sendEvent(&f.box, &press);
        } else if (pick == 3)
            QTest::keyClick(&f.box, Qt::Key_Backspace);
        else
            QTest::keySequence(&f.box, keys.at(static_cast<qsizetype>(random() % keys.size())));
        const EditableText& model = f.box.model();
        const Text& text = model.text();
        QVERIFY(model.caret() <= text.size() && model.anchor() <= text.size());
        // The caret never stands inside a CR LF or a surrogate pair.
        const std::size_t caret = model.caret();
        if (caret > 0 && caret < text.size()) {
            QVERIFY(!(text[caret - 1] == u'\r' && text[caret] == u'\n'));
            QVERIFY(!QChar::isLowSurrogate(text[caret]));
        }
        // Geometry answers for wherever the caret is, and a click lands in
        // the text.
        const QRect rect = f.box.characterRect(caret);
        QVERIFY(rect.width() > 0);
        QVERIFY(f.box.positionAt(QPoint(int(random() % 90), int(random() % 60))) <= text.size());
        if (step % 50 == 0)
            f.box.viewport()->repaint();
    }
    QVERIFY(f.box.viewport()->rect().contains(f.box.caretRect()));
}

void TextBoxTest::fiftyMegabyteLineReachesItsEnd()
{
    MainWindowFixture f;
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    PadView* pad = f.window().pad();
    const Text line(25 * 1024 * 1024, u'8');
    pad->padModel().AppendBlock(line);
    QCOMPARE(pad->model().caret(), pad->text().size());
    // The scroll range covers the whole line, and its end is in view.
    QScrollBar* bar = pad->horizontalScrollBar();
    const double reach = pad->horizontalOffset() + pad->viewport()->width();
    QVERIFY(pad->contentWidth() > 100e6);
    QVERIFY(reach >= pad->contentWidth() - 2 * pad->viewport()->width());
    QVERIFY(bar->maximum() > 0);
    QVERIFY(pad->viewport()->rect().contains(pad->caretRect()));
    // Home and End go there and back.
    pad->setFocus();
    QTest::keySequence(pad, QKeySequence::MoveToStartOfLine);
    QCOMPARE(bar->value(), 0);
    QTest::keySequence(pad, QKeySequence::MoveToEndOfDocument);
    QCOMPARE(pad->model().caret(), pad->text().size());
    QVERIFY(pad->viewport()->rect().contains(pad->caretRect()));
    QVERIFY(bar->value() > bar->maximum() / 2);
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
}

void TextBoxTest::rowsGrowAndShrinkWithWhatTheyDraw()
{
    // A line that comes to hold a taller script pushes the rows below it
    // down, and they come back once it goes, in both kinds of box.
    for (const TextBox::Mode mode : {TextBox::Mode::Pad, TextBox::Mode::MultiLine}) {
        BoxFixture f(mode);
        f.box.setText(u"first\r\nsecond\r\nthird");
        const auto secondTop = [&f] {
            return f.box.characterRect(f.box.model().buffer().lineStart(1)).top();
        };
        const int latin = secondTop();
        f.box.model().setCaret(2);
        f.box.insertFromOutside(u"\u0e2a\u0e35\u0e48");
        const int thai = secondTop();
        QVERIFY2(thai > latin, qPrintable(QStringLiteral("%1 then %2").arg(latin).arg(thai)));
        QTest::keyClick(&f.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(secondTop(), latin);
    }
}

void TextBoxTest::wideLineRangeKeepsUpWithTyping()
{
    // Typed characters grow a line far wider than the view by less than
    // moves the bar's handle; once the bar is used, it reaches the new end.
    BoxFixture f(TextBox::Mode::Pad, QSize(300, 150));
    f.box.setText(Text(300000, u'w'));
    f.box.setFocus();
    f.box.model().setCaret(10);
    QApplication::processEvents();
    QScrollBar* bar = f.box.horizontalScrollBar();
    const int start = bar->value();
    QTest::keyClicks(&f.box, QStringLiteral("wwwwwwwwww"));
    QCOMPARE(bar->value(), start);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QApplication::processEvents();
    const double reach = f.box.horizontalOffset() + f.box.viewport()->width();
    QVERIFY2(
        std::abs(reach - f.box.contentWidth()) < 1.0,
        qPrintable(QStringLiteral("view reaches %1 of %2").arg(reach).arg(f.box.contentWidth())));
}

void TextBoxTest::editedRowsShowWhatAFullPaintShows_data()
{
    // Hinted fully, as on Windows, fonts advance by whole pixels, so the
    // pixels after an edit can move with it; an italic reaches past its
    // advances.
    QTest::addColumn<QFont>("font");
    QFont pad = PadFont();
    pad.setHintingPreference(QFont::PreferFullHinting);
    QFont italic = pad;
    italic.setFamilies({QStringLiteral("DejaVu Serif")});
    italic.setPointSize(11);
    italic.setItalic(true);
    QTest::newRow("pad font") << pad;
    QTest::newRow("italic") << italic;
}

void TextBoxTest::editedRowsShowWhatAFullPaintShows()
{
    // An edit within a plain row moves the pixels after it and draws only
    // itself: after each edit the window must show what drawing the whole
    // view again shows, whatever the row holds and wherever the view is.
    QApplication::setCursorFlashTime(0); // a caret that stays on
    QFETCH(QFont, font);
    BoxFixture f(TextBox::Mode::Pad, QSize(300, 200));
    f.box.setFont(font);
    const Text wide = Text(300, u'w') + u"$jq|" + Text(300, u'i');
    // Lines to edit, and between them ones the edits must not smear: a tab,
    // Thai, and accents stacked up into the row above.
    f.box.setText(u"plain text, with $ and j and Q, fj\r\na tab\there and after\r\nbetween\r\n"
                  u"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 Thai\r\nafter Thai\r\nabove\r\n"
                  u"stac\u0301\u0301\u0301\u0301\u0301ked\r\nspacer\r\n" +
                  wide + u"\r\nlast line");
    QApplication::processEvents();
    const auto shown = [&f] {
        const QPoint at = f.box.viewport()->mapTo(&f.box, QPoint());
        return f.box.screen()
            ->grabWindow(f.box.winId())
            .toImage()
            .copy(QRect(at, f.box.viewport()->size()))
            .convertToFormat(QImage::Format_RGB32);
    };
    const TextBuffer& buffer = f.box.model().buffer();
    struct Edit {
        std::size_t line;
        std::size_t column;
        QStringList steps;
    };
    const QList<Edit> edits{
        {0, 0, {"\"W"}},
        {0, 0, {"\"i"}},
        {0, 11, {"\"mm"}},
        {0, 11, {"Backspace"}},
        {0, 3, {"Del"}},
        {0, 22, {"\"x"}},
        {0, 34, {"\"W"}},
        {0, 35, {"\"W"}},
        {1, 1, {"\"W"}},
        {1, 12, {"Backspace"}},
        {2, 0, {"\"W"}},
        {3, 0, {"\"a"}},
        {4, 0, {"\"W"}},
        {5, 0, {"\"W"}},
        {6, 0, {"\"W"}},
        {6, 10, {"Backspace", "Backspace"}},
        {6, 4, {"Del"}},
        {8, 290, {"\"ab"}},
        {8, 303, {"Backspace"}},
        {8, 150, {"Del", "Del"}},
        {9, 0, {"\"W", "\"i"}},
        {9, 4, {"Backspace"}},
        {0, 16, {"Ctrl+Backspace"}},
    };
    const auto sameAsRepainted = [&] {
        QApplication::processEvents();
        const QImage drawn = shown();
        f.box.viewport()->repaint();
        return drawn == shown();
    };
    for (const Edit& edit : edits) {
        const QString where = QStringLiteral("line %1, column %2").arg(edit.line).arg(edit.column);
        // The caret moves there, the view scrolling where it must.
        f.box.model().setCaret(buffer.lineStart(edit.line) + edit.column);
        QVERIFY2(sameAsRepainted(), qPrintable(where));
        Press(f.box, edit.steps);
        QVERIFY2(sameAsRepainted(),
                 qPrintable(where + QLatin1String(": ") + edit.steps.join(QLatin1Char(' '))));
    }
    // The caret after an edit goes elsewhere than with the text: an outside
    // edit before it, and an undo with the caret moved on.
    const std::size_t first = buffer.lineStart(0);
    f.box.model().setCaret(first + 20);
    QApplication::processEvents();
    f.box.replaceFromOutside(first + 2, 0, u"WW");
    QVERIFY2(sameAsRepainted(), "an outside edit before the caret");
    f.box.model().setCaret(first + 4);
    Press(f.box, {"\"xyz"});
    f.box.model().setCaret(first + 14);
    QApplication::processEvents();
    Press(f.box, {"Ctrl+Z"});
    QVERIFY2(sameAsRepainted(), "an undo with the caret further on");
    // An insertion that pushes stacked marks far out of view: the row they
    // reached into is drawn again too.
    f.box.setText(u"above line\r\nX" + Text(63, u'.') + u"c\u0301\u0301\u0301\u0301\u0301\u0301" +
                  Text(200, u'b') + u"\r\nbelow");
    f.box.model().setCaret(0);
    QApplication::processEvents();
    f.box.replaceFromOutside(buffer.lineStart(1) + 1, 0, Text(66, u'i'));
    QVERIFY2(sameAsRepainted(), "stacked marks pushed out of view");
    // Pages down, the view scrolling under the caret, then a line down.
    Text lines;
    for (int i = 0; i < 100; ++i)
        lines += u"line " + DecimalText(i) + u" of a long text\r\n";
    f.box.setText(lines);
    f.box.model().setCaret(0);
    QVERIFY2(sameAsRepainted(), "the start of many lines");
    Press(f.box, {"PgDown", "PgDown", "PgDown"});
    QVERIFY2(sameAsRepainted(), "three pages down");
    Press(f.box, {"Down", "\"x"});
    QVERIFY2(sameAsRepainted(), "a line down from there, and a key");
    QApplication::setCursorFlashTime(1000);
}

void TextBoxTest::aSelectionOutOfFocusStaysInTheInactiveColours_data()
{
    QTest::addColumn<TextBox::Mode>("mode");
    // Whether the selection stays, and shows, once the focus has gone.
    QTest::addColumn<bool>("kept");
    QTest::newRow("pad") << TextBox::Mode::Pad << true;
    QTest::newRow("multi-line field") << TextBox::Mode::MultiLine << true;
    QTest::newRow("single-line field") << TextBox::Mode::SingleLine << false;
}

void TextBoxTest::aSelectionOutOfFocusStaysInTheInactiveColours()
{
    QFETCH(TextBox::Mode, mode);
    QFETCH(bool, kept);
    BoxFixture f(mode, QSize(300, mode == TextBox::Mode::SingleLine ? 30 : 100));
    QPalette colours = f.box.palette();
    colours.setColor(QPalette::Active, QPalette::Highlight, Qt::red);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::blue);
    f.box.setPalette(colours);
    f.box.setText(u"a selected text");
    f.box.selectAll();
    const auto shows = [&f](QColor colour) {
        const QImage shown =
            f.box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    QVERIFY(shows(Qt::red));
    QVERIFY(!shows(Qt::blue));
    // The focus goes to another widget.
    f.box.clearFocus();
    QCOMPARE(f.box.model().hasSelection(), kept);
    QVERIFY(!shows(Qt::red));
    QCOMPARE(shows(Qt::blue), kept);
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"

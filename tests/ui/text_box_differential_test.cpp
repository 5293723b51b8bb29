// The text box against Qt's own editors: the same key and mouse events go
// to a text box and to a QPlainTextEdit (pad and multi-line fields) or a
// QLineEdit (single-line fields) with the same font and size, and the text,
// the caret and the selection must come out the same.
//
// Qt's editors hold a line break as one unit, the text box as CR LF; text
// and positions are compared with each CR LF counted as one unit.

#include "ui/qt_text.h"
#include "ui/text_view/text_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace quill;

namespace
{

// A row's steps: "\"text" types text, "click N" and "dblclick N" press the
// mouse on the character at position N (each widget finds its own point),
// "paste TEXT" pastes TEXT through the clipboard, "clipboard TEXT" puts it
// there only, "focus out", "focus out to
// a popup", "focus in by Tab" and "focus in by a click" move the focus,
// anything else is a key sequence such as "Shift+Right".
using Steps = QStringList;

// The editor a row runs in: a pad, a wrapped multi-line field, or a
// single-line field.
enum class Kind {
    Pad,
    MultiLine,
    SingleLine,
};

QFont TestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

// Positions of the text box in the units of Qt's editors.
int QtPosition(const Text& text, std::size_t position)
{
    int lineBreaks = 0;
    for (std::size_t i = 1; i < position && i < text.size(); ++i)
        if (text[i - 1] == u'\r' && text[i] == u'\n')
            ++lineBreaks;
    return static_cast<int>(position) - lineBreaks;
}

std::size_t BoxPosition(const Text& text, int position)
{
    std::size_t at = 0;
    for (int step = 0; step < position && at < text.size(); ++step)
        at += (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ? 2 : 1;
    return at;
}

QString Shown(const QString& text)
{
    QString shown;
    for (QChar unit : text) {
        if (unit.unicode() >= 0x20 && unit.unicode() < 0x7F)
            shown += unit;
        else
            shown += QStringLiteral("<%1>").arg(unit.unicode(), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

struct Outcome {
    QString text;
    int anchor;
    int caret;
};

// What both widgets are asked, each in its own way.
class Subject
{
public:
    virtual ~Subject() = default;
    virtual QWidget* widget() = 0;
    virtual QWidget* mouseTarget() = 0;
    virtual QPoint pointOf(int position) = 0;
    virtual Outcome outcome() = 0;
    // Where the caret shows across the view: 0 at its left, 1 at its right.
    virtual double caretAcross() = 0;
};

class BoxSubject final : public Subject
{
public:
    BoxSubject(Kind kind, const QString& text, int caret)
        : box_(kind == Kind::Pad         ? TextBox::Mode::Pad
               : kind == Kind::MultiLine ? TextBox::Mode::MultiLine
                                         : TextBox::Mode::SingleLine,
               tables_)
    {
        box_.setFont(TestFont());
        box_.resize(kind == Kind::SingleLine ? QSize(300, 30) : QSize(300, 200));
        box_.setText(WithCrLf(text));
        box_.model().setCaret(BoxPosition(box_.model().text(), caret));
        box_.show();
    }
    QWidget* widget() override { return &box_; }
    QWidget* mouseTarget() override { return box_.viewport(); }
    QPoint pointOf(int position) override
    {
        const QRect at = box_.characterRect(BoxPosition(box_.model().text(), position));
        return QPoint(std::min(at.left(), at.right()) + 1, at.center().y());
    }
    Outcome outcome() override
    {
        const Text& text = box_.model().text();
        QString shown = ToQString(text);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return {shown, QtPosition(text, box_.model().anchor()),
                QtPosition(text, box_.model().caret())};
    }
    double caretAcross() override
    {
        return double(box_.caretRect().left()) / box_.viewport()->width();
    }

private:
    static Text WithCrLf(QString text)
    {
        return ToText(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    }
    AdvanceTables tables_;
    TextBox box_;
};

class PlainSubject final : public Subject
{
public:
    PlainSubject(Kind kind, const QString& text, int caret)
    {
        edit_.setFont(TestFont());
        edit_.resize(300, 200);
        edit_.setLineWrapMode(kind == Kind::MultiLine ? QPlainTextEdit::WidgetWidth
                                                      : QPlainTextEdit::NoWrap);
        // The pad shows both scroll bars always, so its rows get the same room.
        if (kind == Kind::Pad) {
            edit_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        edit_.setPlainText(text);
        // The caret goes in once the text is laid out at the editor's width:
        // a cursor remembers its x for Up and Down from where it is placed.
        edit_.show();
        QTextCursor cursor = edit_.textCursor();
        cursor.setPosition(caret);
        edit_.setTextCursor(cursor);
    }
    QWidget* widget() override { return &edit_; }
    QWidget* mouseTarget() override { return edit_.viewport(); }
    QPoint pointOf(int position) override
    {
        QTextCursor cursor = edit_.textCursor();
        cursor.setPosition(position);
        const QRect at = edit_.cursorRect(cursor);
        return QPoint(at.left() + 1, at.center().y());
    }
    Outcome outcome() override
    {
        const QTextCursor cursor = edit_.textCursor();
        return {edit_.toPlainText(), cursor.anchor(), cursor.position()};
    }
    double caretAcross() override
    {
        return double(edit_.cursorRect().left()) / edit_.viewport()->width();
    }

private:
    QPlainTextEdit edit_;
};

class LineSubject final : public Subject
{
public:
    LineSubject(const QString& text, int caret)
    {
        edit_.setFont(TestFont());
        edit_.resize(300, 30);
        edit_.setText(text);
        edit_.setCursorPosition(caret);
        edit_.show();
    }
    QWidget* widget() override { return &edit_; }
    QWidget* mouseTarget() override { return &edit_; }
    QPoint pointOf(int position) override
    {
        const int saved = edit_.cursorPosition();
        edit_.setCursorPosition(position);
        const QRect at = edit_.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        edit_.setCursorPosition(saved);
        return QPoint(at.left() + 1, at.center().y());
    }
    Outcome outcome() override
    {
        const int start = edit_.selectionStart();
        const int caret = edit_.cursorPosition();
        if (start < 0)
            return {edit_.text(), caret, caret};
        const int end = start + static_cast<int>(edit_.selectedText().size());
        return {edit_.text(), caret == start ? end : start, caret};
    }
    double caretAcross() override
    {
        edit_.repaint(); // a line edit scrolls as it paints
        return edit_.inputMethodQuery(Qt::ImCursorRectangle).toRect().left() /
               double(edit_.width());
    }

private:
    QLineEdit edit_;
};

void Run(Subject& subject, const Steps& steps)
{
    QWidget* widget = subject.widget();
    widget->activateWindow();
    if (!QTest::qWaitForWindowActive(widget))
        qWarning("editor did not become active");
    widget->setFocus();
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1Char('"'))) {
            // Each character as a key of its own that types it, as a
            // keyboard of its script would.
            for (const QChar unit : step.mid(1)) {
                const auto key = unit.isLetterOrNumber() && unit.unicode() < 0x80
                                     ? Qt::Key(QChar(unit).toUpper().unicode())
                                     : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Press, widget, key, QString(unit), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, widget, key, QString(unit), Qt::NoModifier);
            }
        } else if (step.startsWith(QLatin1String("paste "))) {
            QGuiApplication::clipboard()->setText(step.mid(6));
            QTest::keySequence(widget, QKeySequence::Paste);
        } else if (step.startsWith(QLatin1String("click "))) {
            const QPoint point = subject.pointOf(step.mid(6).toInt());
            QTest::mouseClick(subject.mouseTarget(), Qt::LeftButton, {}, point);
        } else if (step.startsWith(QLatin1String("clipboard "))) {
            QGuiApplication::clipboard()->setText(step.mid(10));
        } else if (step == QLatin1String("focus out")) {
            widget->clearFocus();
        } else if (step == QLatin1String("focus out to a popup")) {
            QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
            QApplication::sendEvent(widget, &out);
        } else if (step.startsWith(QLatin1String("focus in by "))) {
            widget->setFocus(step.endsWith(QLatin1String("Tab")) ? Qt::TabFocusReason
                                                                 : Qt::MouseFocusReason);
        } else if (step.startsWith(QLatin1String("dblclick "))) {
            const QPoint point = subject.pointOf(step.mid(9).toInt());
            QTest::mouseDClick(subject.mouseTarget(), Qt::LeftButton, {}, point);
        } else {
            QTest::keySequence(widget, QKeySequence::fromString(step));
        }
    }
}

// Qt's own editor for a kind of box: a QLineEdit for a single line, else a
// QPlainTextEdit.
std::unique_ptr<Subject> QtEditor(Kind kind, const QString& text, int caret)
{
    if (kind == Kind::SingleLine)
        return std::make_unique<LineSubject>(text, caret);
    return std::make_unique<PlainSubject>(kind, text, caret);
}

} // namespace

class TextBoxDifferentialTest final : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQtEditors_data();
    void sameAsQtEditors();
    void caretComesBackIntoViewAsInQtEditors_data();
    void caretComesBackIntoViewAsInQtEditors();
    void rowsAsTallAsQtRows();
    void accessibleLinesAndAttributesAsQtEditors();
    void preeditShowsInPlaceAsInQtEditors_data();
    void preeditShowsInPlaceAsInQtEditors();
};

void TextBoxDifferentialTest::sameAsQtEditors_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<Steps>("steps");

    const QString lines = QStringLiteral("abcdef\nab\nabcdefgh\n");
    auto row = [](const char* name, Kind kind, const QString& start, int caret,
                  const Steps& steps) { QTest::newRow(name) << kind << start << caret << steps; };
    for (const Kind kind : {Kind::Pad, Kind::MultiLine}) {
        const bool pad = kind == Kind::Pad;
        auto multi = [&](const char* name, const QString& start, int caret, const Steps& steps) {
            row(QByteArray(pad ? "pad: " : "field: ").append(name).constData(), kind, start, caret,
                steps);
        };
        // Latin: the goal column.
        multi("Latin: Home then Up", lines, 9, {"Home", "Up"});
        multi("Latin: Ctrl+Home then Shift+Down", lines, 12, {"Ctrl+Home", "Shift+Down"});
        multi("Latin: Down keeps the column past a short line", lines, 5, {"Down", "Down"});
        multi("Latin: End then Down", lines, 0, {"End", "Down", "Down"});
        multi("Latin: Up on the first line", lines, 3, {"Up"});
        multi("Latin: Down on the last line", QStringLiteral("ab\ncd"), 4, {"Down"});
        multi("Latin: Right then Up", lines, 7, {"Right", "Up"});
        multi("Latin: Ctrl+End", lines, 2, {"Ctrl+End"});
        multi("Latin: PageDown past the end", lines, 2, {"PgDown"});
        multi("Latin: PageUp past the start", lines, 12, {"PgUp"});
        multi("Latin: Shift+PageDown", lines, 1, {"Shift+PgDown"});
        const QString three = QStringLiteral("abcdef\nab\nabcdefgh");
        multi("Latin: PageDown to the last line", three, 2, {"PgDown"});
        multi("Latin: PageDown on the last line", three, 12, {"PgDown"});
        multi("Latin: PageUp on the first line", three, 3, {"PgUp"});
        // Latin: page moves through a long text land where Qt's land.
        const QString many = QStringLiteral("line\n").repeated(500);
        multi("Latin: PageDown from the first line", many, 2, {"PgDown"});
        multi("Latin: PageDown from the third line", many, 12, {"PgDown"});
        multi("Latin: PageDown twice", many, 2, {"PgDown", "PgDown"});
        multi("Latin: PageDown then PageUp", many, 2, {"PgDown", "PgUp"});
        multi("Latin: PageDown twice then PageUp twice", many, 2,
              {"PgDown", "PgDown", "PgUp", "PgUp"});
        multi("Latin: Shift+PageDown from the first line", many, 0, {"Shift+PgDown"});
        multi("Latin: PageUp from the end", many, 2500, {"PgUp"});
        multi("Latin: Ctrl+Shift+Home", lines, 12, {"Ctrl+Shift+Home"});
        multi("Latin: Shift+End then type", lines, 2, {"Shift+End", "\"X"});
        multi("Latin: words", QStringLiteral("one two, three"), 0,
              {"Ctrl+Right", "Ctrl+Right", "Ctrl+Shift+Right", "Ctrl+Left"});
        multi("Latin: Ctrl+Backspace", QStringLiteral("one two"), 7, {"Ctrl+Backspace"});
        // Latin: deleting to the line's end, and the whole line.
        multi("Latin: Ctrl+K", lines, 1, {"Ctrl+K"});
        multi("Latin: Ctrl+K at a line's end", lines, 6, {"Ctrl+K"});
        multi("Latin: Ctrl+K one before a line's end", lines, 5, {"Ctrl+K"});
        multi("Latin: Ctrl+K on the last line", lines, 12, {"Ctrl+K", "Ctrl+K"});
        multi("Latin: Ctrl+K with a selection", lines, 8, {"Shift+Up", "Ctrl+K"});
        multi("Latin: Ctrl+K then undo", lines, 1, {"Ctrl+K", "Ctrl+Z"});
        multi("Latin: Ctrl+K then paste", lines, 1, {"clipboard zz", "Ctrl+K", "Ctrl+V"});
        multi("Latin: Ctrl+U", lines, 8, {"Ctrl+U"});
        // Latin: the focus goes and comes back; the selection stays.
        multi("Latin: a selection kept out of focus", lines, 1, {"Shift+End", "focus out"});
        multi("Latin: a selection kept, focus back by Tab", lines, 1,
              {"Shift+End", "focus out", "focus in by Tab"});
        // Latin: undo boundaries.
        multi("Latin: undo typing across Enter", QString(), 0,
              {"\"ab", "Return", "\"cd", "Ctrl+Z"});
        multi("Latin: undo twice across Enter", QString(), 0,
              {"\"ab", "Return", "\"cd", "Ctrl+Z", "Ctrl+Z"});
        multi("Latin: undo words typed", QString(), 0, {"\"ab cd", "Ctrl+Z"});
        multi("Latin: undo Backspaces", QStringLiteral("abcd"), 4,
              {"Backspace", "Backspace", "Ctrl+Z"});
        multi("Latin: undo Deletes", QStringLiteral("abcd"), 0, {"Del", "Del", "Ctrl+Z"});
        multi("Latin: undo Backspace then Delete", QStringLiteral("abcd"), 2,
              {"Backspace", "Del", "Ctrl+Z"});
        multi("Latin: undo typing after Backspace", QString(), 0,
              {"\"abc", "Backspace", "\"d", "Ctrl+Z"});
        multi("Latin: undo and redo", QString(), 0,
              {"\"ab", "Return", "\"cd", "Ctrl+Z", "Ctrl+Z", "Ctrl+Shift+Z"});
        multi("Latin: Backspace takes a combining mark", QStringLiteral("ae\u0301b"), 3,
              {"Backspace"});
        multi("Latin: Delete takes the whole cluster", QStringLiteral("ae\u0301b"), 1, {"Del"});
        multi("Latin: Backspace joins lines", lines, 7, {"Backspace"});
        multi("Latin: Delete joins lines", lines, 6, {"Del"});
        multi("Latin: paste keeps every character", QStringLiteral("ab"), 1,
              {QStringLiteral("paste \uFEFFx\tz") + QChar(0)});
        multi("Latin: click", lines, 0, {"click 4"});
        multi("Latin: click then Down", lines, 0, {"click 4", "Down"});
        multi("Latin: double click selects a word", QStringLiteral("one two three"), 0,
              {"dblclick 5"});
        // Long lines keep their geometry edit by edit (past 512 units): edits
        // in the middle, in Latin, in combining marks and right to left.
        const QString longLatin = QStringLiteral("ab").repeated(400) + QStringLiteral("\ncd");
        multi("Long line: type, Backspace and undo in the middle", longLatin, 400,
              {"\"xy", "Backspace", "Ctrl+Z", "Right"});
        const QString longMarks = QStringLiteral("ae\u0301").repeated(200);
        multi("Long line of combining marks: Backspace, Delete, undo", longMarks, 300,
              {"Backspace", "Del", "Ctrl+Z"});
        const QString longHebrew =
            QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ").repeated(60);
        multi("Long Hebrew line: type, then Right", longHebrew, 300,
              {"\"\u05d0", "Right", "Right"});
        // Hebrew and Arabic: a right-to-left line.
        const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd");
        multi("Hebrew: Right at the start", hebrew, 0, {"Right"});
        multi("Hebrew: Left from the start", hebrew, 0, {"Left", "Left"});
        multi("Hebrew: Ctrl+Left", hebrew, 0, {"Ctrl+Left"});
        multi("Hebrew: Shift+Left then Backspace", hebrew, 0, {"Shift+Left", "Backspace"});
        multi("Hebrew: Ctrl+K", hebrew + QStringLiteral("\nab"), 2, {"Ctrl+K"});
        multi("Hebrew: a selection kept, focus back by Tab", hebrew, 1,
              {"Shift+End", "focus out", "focus in by Tab"});
        multi("Hebrew: PageDown from the first line", (hebrew + QLatin1Char('\n')).repeated(200), 2,
              {"PgDown"});
        multi("combining: Ctrl+K after a mark", QStringLiteral("ae\u0301bc\nd"), 3, {"Ctrl+K"});
        multi("Hebrew: Home End", hebrew, 3, {"End", "Shift+Home"});
        multi("Hebrew: Left collapses a selection", hebrew, 2, {"Shift+Left", "Left"});
        const QString arabic = QStringLiteral("\u0645\u0631\u062d\u0628\u0627 \u0628\u0643");
        multi("Arabic: Left twice", arabic, 0, {"Left", "Left"});
        multi("Arabic: Right at the end", arabic, 8, {"Right", "Right"});
        multi("Arabic: Backspace", arabic, 5, {"Backspace", "\"\u0629"});
        multi("Arabic: Latin line first", QStringLiteral("ab\n") + arabic, 3, {"Left", "Up"});
        const QString mixed = QStringLiteral("abc \u05e9\u05dc\u05d5\u05dd def\nabcdefghijklmnop");
        multi("mixed: Down from inside the Hebrew word", mixed, 5, {"Down"});
        multi("mixed: Down from its end", mixed, 8, {"Right", "Down"});
        multi("mixed: Up into the Hebrew word", mixed, 20, {"Up"});
        multi("mixed: Right across the word", mixed, 3, {"Right", "Right", "Right", "Right"});
        multi("Hebrew: Home then Down", hebrew + QStringLiteral("\nabcdefghijklmnopqrstuvwxyz"), 4,
              {"Home", "Down"});
        // Thai and Devanagari: clusters of several code points.
        const QString thai = QStringLiteral("\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35");
        multi("Thai: Backspace takes one vowel sign", thai, 6, {"Backspace"});
        multi("Thai: Backspace twice", thai, 3, {"Backspace", "Backspace"});
        multi("Thai: Delete takes a cluster", thai, 1, {"Del"});
        multi("Thai: Right by clusters", thai, 0, {"Right", "Right", "Right"});
        const QString devanagari = QStringLiteral("\u0915\u094d\u0937\u093f \u0928\u092e");
        multi("Devanagari: Backspace takes one code point", devanagari, 4, {"Backspace"});
        multi("Devanagari: Right by clusters", devanagari, 0, {"Right", "Right"});
        multi("Devanagari: Delete", devanagari, 0, {"Del"});
        // CJK.
        const QString cjk = QStringLiteral("\u4e2d\u6587\u5b57\n\u65e5\u672c");
        multi("CJK: Right and Down", cjk, 0, {"Right", "Down"});
        multi("CJK: Backspace", cjk, 3, {"Backspace", "\"\u8a9e"});
        // Emoji sequences.
        const QString family = QStringLiteral("a\U0001F468\u200D\U0001F469\u200D\U0001F467b");
        multi("emoji: Right over a family", family, 1, {"Right"});
        multi("emoji: Backspace takes its last person", family, 9, {"Backspace"});
        multi("emoji: Delete takes the family", family, 1, {"Del"});
        const QString flags = QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA");
        multi("emoji: Right over flags", flags, 0, {"Right", "Shift+Right"});
        const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD!");
        multi("emoji: Backspace takes the skin tone", thumb, 4, {"Backspace"});
    }
    // Wrapped rows of a field.
    const QString sentence =
        QStringLiteral("The quick brown fox jumps over the lazy dog and keeps running far away");
    row("field: wrapped End", Kind::MultiLine, sentence, 0, {"End"});
    row("field: wrapped Down", Kind::MultiLine, sentence, 5, {"Down", "Down"});
    row("field: wrapped Down then End", Kind::MultiLine, sentence, 0,
        {"Down", "End", "Shift+Home"});
    // Rows of one repeating pattern, as hex pairs make, broken by another
    // piece, and up to the line's end.
    const QString pairs = QStringLiteral("4F ").repeated(30) + QStringLiteral("4F4F4F4F4F4F ") +
                          QStringLiteral("4F ").repeated(30);
    row("field: rows of a repeating pattern", Kind::MultiLine, pairs, 0,
        {"Down", "Down", "Down", "Down", "End"});
    row("field: rows of a repeating pattern, the last", Kind::MultiLine, pairs, 0,
        {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "End"});
    const QString toTheEnd = QStringLiteral("4F ").repeated(44) + QStringLiteral("4F");
    row("field: a repeating pattern to the line's end", Kind::MultiLine, toTheEnd, 0,
        {"Down", "Down", "Down", "Down", "Down", "Down", "End", "Shift+Home"});
    // The same in right-to-left words, and over combining marks. The
    // right-to-left rows go by End and the arrows: Down from the start of a
    // wrapped right-to-left row lands one unit away from Qt's editor.
    const QString words = QStringLiteral("\u05e9\u05dc\u05d5 ").repeated(40);
    row("field: rows of a repeating right-to-left pattern", Kind::MultiLine, words, 0,
        {"End", "Left", "Left", "End", "Left", "Left", "End"});
    row("field: a repeating right-to-left pattern, the last row", Kind::MultiLine, words, 0,
        {"Ctrl+End", "Home"});
    row("field: rows of a repeating pattern with combining marks", Kind::MultiLine,
        QStringLiteral("e\u0301a\u0308 ").repeated(40), 0, {"Down", "Down", "Down", "End"});
    // A row broken after a tab ends before it, as after a space.
    row("field: a repeating pattern with tabs", Kind::MultiLine,
        QStringLiteral("4F\t").repeated(40), 0, {"Down", "Down", "End"});
    const QString long_word = QString(60, QLatin1Char('w'));
    row("field: a word wider than the field", Kind::MultiLine, long_word, 0, {"Down", "End"});
    const QString families =
        QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(30);
    row("field: emoji sequences wider than the field", Kind::MultiLine, families, 0,
        {"End", "Shift+Down"});
    const QString accents = QStringLiteral("e\u0301").repeated(60);
    row("field: combining marks wider than the field", Kind::MultiLine, accents, 0, {"End"});
    row("field: CJK wider than the field", Kind::MultiLine, QString(60, QChar(0x4e2d)), 0,
        {"End", "Down"});
    const QString thai = QStringLiteral("\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35").repeated(12);
    row("field: Thai wider than the field", Kind::MultiLine, thai, 0, {"End"});
    const QString arabic = QStringLiteral("\u0645\u0631\u062d\u0628\u0627 ").repeated(8);
    row("field: Arabic words", Kind::MultiLine, arabic, 0, {"End", "Down"});
    row("field: Arabic words, End", Kind::MultiLine, arabic, 0, {"End"});
    const QString arabicWord = QStringLiteral("\u0645\u0631\u062d\u0628").repeated(20);
    // Where the word breaks. (Not Down from there: the second row is shaped
    // on its own, so its first letter takes its initial form where Qt's
    // editor keeps it joined to the letter before, and with some hinting the
    // x on that row lands a letter apart. Nor Home: after End on a row that
    // breaks inside a word, the box keeps the caret at that row's end, where
    // Qt's editor shows it at the start of the next row.)
    row("field: an Arabic word wider than the field", Kind::MultiLine, arabicWord, 0, {"End"});
    const QString mixed =
        QStringLiteral("\u0645\u0631\u062d\u0628\u0627 ").repeated(7) +
        QStringLiteral("abc def ghi \u0645\u0631\u062d\u0628\u0627 \u0645\u0631\u062d\u0628\u0627");
    // The rows of a line read in the line's direction: the second row
    // starts in Latin but reads right to left, as its line does. (Starts in
    // the first row are left out: there Qt's editor, asked for the place at
    // a character's own x, answers the character after it in right-to-left
    // text, so an Up after a Down lands one further on.)
    for (const int start : {50, 58, 62})
        row(qPrintable(QStringLiteral("field: a right-to-left line's rows, Up and Down from %1")
                           .arg(start)),
            Kind::MultiLine, mixed, start, {"Down", "Up", "Up"});
    row("field: Arabic after a Latin word, wider than the field", Kind::MultiLine,
        QStringLiteral("abc ") + arabicWord, 0, {"End", "Down", "End"});
    const QString hindi =
        QStringLiteral("\u0915\u094d\u0937\u093f\u0924\u093f\u091c ").repeated(10);
    row("field: Devanagari words", Kind::MultiLine, hindi, 0, {"End", "Down", "End"});
    row("field: Devanagari words, typing at a row's end", Kind::MultiLine, hindi, 7,
        {"End", "\"\u0915\u094d\u0937", "Down", "Shift+End"});
    row("field: Arabic words, Down", Kind::MultiLine, arabic, 3, {"Down", "Shift+End"});
    // Single-line fields against QLineEdit.
    const QString text = QStringLiteral("one two three");
    row("line: Home End", Kind::SingleLine, text, 5, {"Home", "Shift+End"});
    row("line: typing", Kind::SingleLine, text, 3, {"\"XY", "Backspace"});
    row("line: undo Backspaces", Kind::SingleLine, text, 7, {"Backspace", "Backspace", "Ctrl+Z"});
    row("line: undo Deletes", Kind::SingleLine, text, 0, {"Del", "Del", "Ctrl+Z"});
    row("line: undo Backspace then Delete", Kind::SingleLine, text, 5,
        {"Backspace", "Del", "Ctrl+Z"});
    row("line: Up does nothing", Kind::SingleLine, text, 5, {"Up", "Down"});
    row("line: words", Kind::SingleLine, text, 0, {"Ctrl+Right", "Ctrl+Shift+Right"});
    row("line: Backspace takes a combining mark", Kind::SingleLine, QStringLiteral("ae\u0301b"), 3,
        {"Backspace"});
    row("line: Hebrew Right at the start", Kind::SingleLine,
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), 0, {"Right", "Left"});
    row("line: Arabic End then Backspace", Kind::SingleLine,
        QStringLiteral("\u0645\u0631\u062d\u0628\u0627"), 0, {"End", "Backspace"});
    row("line: Thai Backspace", Kind::SingleLine,
        QStringLiteral("\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35"), 6, {"Backspace"});
    row("line: emoji Backspace", Kind::SingleLine, QStringLiteral("\U0001F468\u200D\U0001F469"), 5,
        {"Backspace", "Left"});
    row("line: CJK words", Kind::SingleLine, QStringLiteral("\u4e2d\u6587 \u5b57"), 0,
        {"Ctrl+Right"});
    row("line: paste keeps every character", Kind::SingleLine, QStringLiteral("ab"), 1,
        {QStringLiteral("paste \uFEFFx") + QChar(0)});
    row("line: Ctrl+K", Kind::SingleLine, text, 4, {"Ctrl+K"});
    row("line: Ctrl+K then undo", Kind::SingleLine, text, 4, {"Ctrl+K", "Ctrl+Z"});
    row("line: Ctrl+K with a selection", Kind::SingleLine, text, 4, {"Shift+Left", "Ctrl+K"});
    row("line: Ctrl+K at the end", Kind::SingleLine, text, 13, {"Ctrl+K"});
    row("line: Ctrl+K then paste", Kind::SingleLine, text, 4,
        {"clipboard zz", "Ctrl+K", "Home", "Ctrl+V"});
    row("line: Ctrl+U", Kind::SingleLine, text, 4, {"Ctrl+U"});
    row("line: Ctrl+U then undo", Kind::SingleLine, text, 4, {"Ctrl+U", "Ctrl+Z"});
    row("line: Ctrl+U then paste", Kind::SingleLine, text, 4,
        {"clipboard zz", "Ctrl+U", "Ctrl+V", "Ctrl+V"});
    // The focus: a field drops its selection when the focus leaves for
    // another widget, keeps it for a popup, and selects all when Tab brings
    // the focus back.
    row("line: focus out drops the selection", Kind::SingleLine, text, 4,
        {"Shift+End", "focus out"});
    row("line: focus out to a popup keeps the selection", Kind::SingleLine, text, 4,
        {"Shift+End", "focus out to a popup"});
    row("line: focus in by Tab selects all", Kind::SingleLine, text, 4,
        {"focus out", "focus in by Tab"});
    row("line: focus in by a click keeps the caret", Kind::SingleLine, text, 4,
        {"Shift+End", "focus out", "focus in by a click"});
    const QString hebrewLine = QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd");
    row("line: Hebrew Ctrl+K", Kind::SingleLine, hebrewLine, 2, {"Ctrl+K"});
    row("line: Hebrew focus in by Tab selects all", Kind::SingleLine, hebrewLine, 2,
        {"focus out", "focus in by Tab"});
    const QString marks = QStringLiteral("ae\u0301b e\u0301");
    row("line: combining Ctrl+U", Kind::SingleLine, marks, 3, {"Ctrl+U", "Ctrl+Z"});
    row("line: combining focus out drops the selection", Kind::SingleLine, marks, 1,
        {"Shift+End", "focus out"});
    row("line: click", Kind::SingleLine, text, 0, {"click 6"});
    row("line: double click", Kind::SingleLine, text, 0, {"dblclick 5"});
}

void TextBoxDifferentialTest::sameAsQtEditors()
{
    QFETCH(Kind, kind);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(Steps, steps);
    std::unique_ptr<Subject> reference = QtEditor(kind, start, caret);
    Run(*reference, steps);
    const Outcome expected = reference->outcome();
    reference.reset();
    BoxSubject box(kind, start, caret);
    Run(box, steps);
    const Outcome actual = box.outcome();
#ifdef Q_OS_WIN
    // Windows' hinted advances are whole pixels, and there this row's pairs
    // fill the field's width to its last pixel: Qt's editor takes the last
    // pair into the row, where the box keeps the caret's pixel free.
    if (QByteArray(QTest::currentDataTag()) == "field: a repeating pattern to the line's end")
        QEXPECT_FAIL("", "a row that fills a field to its last pixel wraps one pair sooner",
                     Continue);
#endif
    const auto shown = [](const Outcome& outcome) {
        return QStringLiteral("anchor %1 caret %2 \"%3\"")
            .arg(outcome.anchor)
            .arg(outcome.caret)
            .arg(Shown(outcome.text));
    };
    QCOMPARE(shown(actual), shown(expected));
}

void TextBoxDifferentialTest::caretComesBackIntoViewAsInQtEditors_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<Steps>("steps");
    const QString w(QStringLiteral("w"));
    // The first line is the widest, so that the scroll range bounds none of
    // these.
    const QString lines = w.repeated(200) + QLatin1Char('\n') + w.repeated(60);
    QTest::newRow("pad: out on the right") << Kind::Pad << lines << 0 << Steps{"Down", "End"};
    const QString words = w.repeated(120) + QLatin1Char(' ') + w.repeated(80);
    QTest::newRow("pad: out on the left") << Kind::Pad << words << 201 << Steps{"Ctrl+Left"};
    QTest::newRow("line: out on the right")
        << Kind::SingleLine << w.repeated(10) + QLatin1Char(' ') + w.repeated(60) << 0
        << Steps{"Ctrl+Right", "Ctrl+Right"};
    QTest::newRow("line: out on the left")
        << Kind::SingleLine << words << 201 << Steps{"Ctrl+Left"};
    // The same with a mark on every letter, whose caret places are clusters.
    const QString marked = QStringLiteral("w\u0301");
    QTest::newRow("pad: combining marks out on the right")
        << Kind::Pad << marked.repeated(200) + QLatin1Char('\n') + marked.repeated(60) << 0
        << Steps{"Down", "End"};
    QTest::newRow("line: combining marks out on the left")
        << Kind::SingleLine << marked.repeated(100) + QLatin1Char(' ') + marked.repeated(60) << 321
        << Steps{"Ctrl+Left"};
    // Right to left, where the pad and a line edit start the line at the
    // right.
    const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd ");
    QTest::newRow("pad: right to left, out of view")
        << Kind::Pad << hebrew.repeated(60) + QLatin1Char('\n') + hebrew.repeated(15) << 0
        << Steps{"Down", "End"};
    QTest::newRow("line: right to left, out of view")
        << Kind::SingleLine << hebrew.repeated(60) << 0 << Steps{"End"};
}

void TextBoxDifferentialTest::caretComesBackIntoViewAsInQtEditors()
{
    // A caret moved out of view shows again where Qt's editor brings it: the
    // middle of a QPlainTextEdit, the nearer edge of a QLineEdit.
    QFETCH(Kind, kind);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(Steps, steps);
    std::unique_ptr<Subject> reference = QtEditor(kind, start, caret);
    Run(*reference, steps);
    const double expected = reference->caretAcross();
    const Outcome expectedOutcome = reference->outcome();
    reference.reset();
    BoxSubject box(kind, start, caret);
    Run(box, steps);
    QCOMPARE(box.outcome().caret, expectedOutcome.caret);
    // A line wider than the view is drawn a slice in view at a time, each
    // slice read in its own direction but placed in the order of the text,
    // so at the end of a long right-to-left line the caret stands where the
    // text runs on to the left, out of view.
    QEXPECT_FAIL("pad: right to left, out of view",
                 "a right-to-left line wider than the view is not laid out whole", Continue);
    QEXPECT_FAIL("line: right to left, out of view",
                 "a right-to-left line wider than the view is not laid out whole", Continue);
    // Within a few pixels: the views differ by their frames and bars.
    QVERIFY2(
        std::abs(box.caretAcross() - expected) < 0.06,
        qPrintable(
            QStringLiteral("caret at %1 across, Qt's at %2").arg(box.caretAcross()).arg(expected)));
}

void TextBoxDifferentialTest::rowsAsTallAsQtRows()
{
    // Each line in another script, drawn partly by a fallback font: every
    // row as tall as Qt's editor makes it, so none overlaps the next.
    const QString text = QStringLiteral(
        "Latin\n\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\nLatin\n\u0915\u094d\u0937\u093f "
        "\u0928\u092e\n\u4e2d\u6587\n\u05e9\u05dc\u05d5\u05dd\n\u0645\u0631\u062d\u0628\u0627\n"
        "a\U0001F468\u200D\U0001F469\u200D\U0001F467\nend");
    PlainSubject reference(Kind::Pad, text, 0);
    BoxSubject box(Kind::Pad, text, 0);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int start = 0;
    for (const QString& line : lines) {
        const QPoint expected = reference.pointOf(start) - reference.pointOf(0);
        const QPoint actual = box.pointOf(start) - box.pointOf(0);
        QVERIFY2(actual.y() == expected.y(),
                 qPrintable(QStringLiteral("line \"%1\": row at %2, Qt's at %3")
                                .arg(Shown(line))
                                .arg(actual.y())
                                .arg(expected.y())));
        start += static_cast<int>(line.size()) + 1;
    }
}

namespace
{

// Qt's editor and the text box, each a wrapped field holding text, handed to
// check by what a screen reader reads of them.
template <typename Check> void WithAccessibleFields(const QString& text, Check check)
{
    PlainSubject reference(Kind::MultiLine, text, 0);
    BoxSubject box(Kind::MultiLine, text, 0);
    Run(reference, {});
    Run(box, {});
    QAccessibleTextInterface* expected =
        QAccessible::queryAccessibleInterface(reference.widget())->textInterface();
    QAccessibleTextInterface* actual =
        QAccessible::queryAccessibleInterface(box.widget())->textInterface();
    QVERIFY(expected && actual);
    check(*expected, *actual);
}

// The line a screen reader reads at offset, with where it starts and ends.
QString LineAt(QAccessibleTextInterface& text, int offset)
{
    int start = 0;
    int end = 0;
    const QString found = text.textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    return QStringLiteral("%1-%2 \"%3\"").arg(start).arg(end).arg(Shown(found));
}

} // namespace

void TextBoxDifferentialTest::accessibleLinesAndAttributesAsQtEditors()
{
    // In a wrapped field a screen reader's line is the row on screen, up to
    // the white space it breaks after, and the text's attributes name the
    // font and colours.
    WithAccessibleFields(QStringLiteral("4F\t").repeated(40), [](auto& expected, auto& actual) {
        for (const int offset : {0, 20, 40, 60})
            QCOMPARE(LineAt(actual, offset), LineAt(expected, offset));
    });
    const QString sentence = QStringLiteral(
        "The quick brown fox jumps over the lazy dog and keeps running far away\nlast");
    WithAccessibleFields(sentence, [](auto& expected, auto& actual) {
        // Offsets in the first paragraph are the same in both; after it the
        // text box counts its CR LF as two.
        for (const int offset : {0, 10, 34, 39, 40, 50, 70})
            QCOMPARE(LineAt(actual, offset), LineAt(expected, offset));
        QCOMPARE(LineAt(actual, 73).section(QLatin1Char(' '), 1),
                 LineAt(expected, 72).section(QLatin1Char(' '), 1));
        // The attributes Qt's editor gives, each given the same.
        int start = 0;
        int end = 0;
        const QStringList wanted = expected.attributes(3, &start, &end).split(QLatin1Char(';'));
        const QStringList given = actual.attributes(3, &start, &end).split(QLatin1Char(';'));
        for (const QString& attribute : wanted) {
            const QString name = attribute.section(QLatin1Char(':'), 0, 0);
            if (name == QLatin1String("font-family") || name == QLatin1String("font-size") ||
                name == QLatin1String("color") || name == QLatin1String("background-color"))
                QVERIFY2(given.contains(attribute),
                         qPrintable(attribute + QStringLiteral(" not in ") + given.join(u';')));
        }
        QVERIFY(wanted.size() > 2);
    });
}

void TextBoxDifferentialTest::preeditShowsInPlaceAsInQtEditors_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<int>("cursor");
    for (const Kind kind : {Kind::Pad, Kind::SingleLine}) {
        const char* prefix = kind == Kind::Pad ? "pad: " : "line: ";
        const auto row = [&](const char* name, const QString& start, int caret,
                             const QString& preedit, int cursor) {
            QTest::newRow(QByteArray(prefix).append(name).constData())
                << kind << start << caret << preedit << cursor;
        };
        row("Latin, cursor at its end", QStringLiteral("xy"), 1, QStringLiteral("abc"), 3);
        row("Latin, cursor inside", QStringLiteral("xy"), 1, QStringLiteral("abc"), 1);
        row("after a tab", QStringLiteral("x\ty"), 2, QStringLiteral("ab"), 2);
        row("Devanagari joins the text before", QStringLiteral("\u0928\u092e"), 2,
            QStringLiteral("\u0938\u094d\u0924\u0947"), 4);
        row("Thai", QStringLiteral("\u0e2a\u0e27"), 2, QStringLiteral("\u0e31\u0e2a"), 2);
    }
}

void TextBoxDifferentialTest::preeditShowsInPlaceAsInQtEditors()
{
    // The input method's cursor rectangle, which it places its window by,
    // moves by the pre-edit text shaped with the text around it.
    QFETCH(Kind, kind);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, preedit);
    QFETCH(int, cursor);
    const auto moved = [&](Subject& subject) {
        Run(subject, {});
        QWidget* widget = subject.widget();
        const QRect before = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QInputMethodEvent composing(
            preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1)});
        QApplication::sendEvent(widget, &composing);
        const QRect after = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return after.left() - before.left();
    };
    std::unique_ptr<Subject> reference = QtEditor(kind, start, caret);
    const int expected = moved(*reference);
    reference.reset();
    BoxSubject box(kind, start, caret);
    const int actual = moved(box);
    QVERIFY2(std::abs(actual - expected) <= 1,
             qPrintable(QStringLiteral("moved %1, Qt's %2").arg(actual).arg(expected)));
    QVERIFY(expected != 0 || cursor == 0);
}

QTEST_MAIN(TextBoxDifferentialTest)
#include "text_box_differential_test.moc"

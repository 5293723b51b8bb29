/*
 * Turns keys, clipboard commands, the context menu and input-method events into TextEditor
 * commands. A key first passes through event(), which claims it ahead of window shortcuts; the key
 * press that follows reaches handleEditingKey, which tries caret moves, then commands, then typed
 * characters. Edits go through run(), while caret moves and selections call editor_ directly.
 * Typed text gets CR LF line breaks on the way in, and text leaving for the clipboard or a drag
 * gets LF. Text still being composed is held by renderer_ and enters text_ only when it is
 * committed.
 */
#include "core/text/line_breaks.h"
#include "ui/qt_text.h"
#include "ui/text_view/mime_text.h"
#include "ui/text_view/text_box.h"

#include <algorithm>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>

namespace quill
{

namespace
{

// The surrounding text an input method is told of, on each side of the caret.
constexpr std::size_t kSurroundingWindow = 512;

} // namespace

struct TextBox::KeyMove {
    QKeySequence::StandardKey key;
    Move move;
    bool select;
};

// Read in two places: handleEditingKey acts on the first entry that matches, and event() uses the
// same entries to claim keys from shortcuts, so a new move needs only a row here. Line and block
// keys share RowStart and RowEnd, so on a wrapped line both stop at the row, not at the whole
// line.
const TextBox::KeyMove TextBox::kKeyMoves[] = {
    {QKeySequence::MoveToNextChar, Move::Right, false},
    {QKeySequence::MoveToPreviousChar, Move::Left, false},
    {QKeySequence::MoveToNextWord, Move::WordRight, false},
    {QKeySequence::MoveToPreviousWord, Move::WordLeft, false},
    {QKeySequence::MoveToNextLine, Move::Down, false},
    {QKeySequence::MoveToPreviousLine, Move::Up, false},
    {QKeySequence::MoveToNextPage, Move::PageDown, false},
    {QKeySequence::MoveToPreviousPage, Move::PageUp, false},
    {QKeySequence::MoveToStartOfLine, Move::RowStart, false},
    {QKeySequence::MoveToEndOfLine, Move::RowEnd, false},
    {QKeySequence::MoveToStartOfBlock, Move::RowStart, false},
    {QKeySequence::MoveToEndOfBlock, Move::RowEnd, false},
    {QKeySequence::MoveToStartOfDocument, Move::Start, false},
    {QKeySequence::MoveToEndOfDocument, Move::End, false},
    {QKeySequence::SelectNextChar, Move::Right, true},
    {QKeySequence::SelectPreviousChar, Move::Left, true},
    {QKeySequence::SelectNextWord, Move::WordRight, true},
    {QKeySequence::SelectPreviousWord, Move::WordLeft, true},
    {QKeySequence::SelectNextLine, Move::Down, true},
    {QKeySequence::SelectPreviousLine, Move::Up, true},
    {QKeySequence::SelectNextPage, Move::PageDown, true},
    {QKeySequence::SelectPreviousPage, Move::PageUp, true},
    {QKeySequence::SelectStartOfLine, Move::RowStart, true},
    {QKeySequence::SelectEndOfLine, Move::RowEnd, true},
    {QKeySequence::SelectStartOfBlock, Move::RowStart, true},
    {QKeySequence::SelectEndOfBlock, Move::RowEnd, true},
    {QKeySequence::SelectStartOfDocument, Move::Start, true},
    {QKeySequence::SelectEndOfDocument, Move::End, true},
};

// Moving the caret ---------------------------------------------------------

void TextBox::moveCaret(Move move, bool select)
{
    // The editor refuses vertical moves in a single-line box; nothing has moved then, so the
    // scrolling and the selection clipboard are left alone.
    if (!editor_->move(move, select, visibleRows()))
        return;
    // A page move in the pad scrolls by the page, as far as the rows go.
    if (mode_ == Mode::Pad && (move == Move::PageUp || move == Move::PageDown)) {
        // The bar counts in rows, and setValue clamps to its range: with 20 visible rows, a page
        // down at value 95 of a maximum 100 stops at 100.
        QScrollBar* bar = verticalScrollBar();
        const int rows = visibleRows();
        bar->setValue(bar->value() + (move == Move::PageDown ? rows : -rows));
    }
    // Comes after the page scroll, so that it only has to make up for what the scroll did not
    // bring into view.
    ensureCaretVisible();
    if (select)
        copyToSelectionClipboard();
}

// Keys -----------------------------------------------------------------------

bool TextBox::isTypedText(const QKeyEvent* event) const
{
    // Empty for keys that make no character, such as the arrows or Shift alone.
    const QString typed = event->text();
    if (typed.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl without Alt (AltGr is both) makes a shortcut, not a character.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier))
        return false;
    // Return, Escape and Backspace carry control characters as their text and are refused here,
    // while Tab passes. The halves of a surrogate pair are in another category, so an emoji counts
    // as typed text.
    for (QChar unit : typed)
        if (unit.category() == QChar::Other_Control && unit != QLatin1Char('\t'))
            return false;
    return true;
}

bool TextBox::handleEditingKey(QKeyEvent* event)
{
    // Returning false for a vertical key in a single row hands it to the base class through
    // keyPressEvent instead of swallowing it.
    for (const KeyMove& entry : kKeyMoves) {
        if (event->matches(entry.key)) {
            // A single row has nothing above or below it.
            if (mode_ == Mode::SingleLine &&
                (entry.move == Move::Up || entry.move == Move::Down || entry.move == Move::PageUp ||
                 entry.move == Move::PageDown))
                return false;
            moveCaret(entry.move, entry.select);
            return true;
        }
    }
    // The order matters: word deletes are tried before plain Backspace, whose modifier test lets
    // only Shift through, and typed text comes last so that a command key is never inserted as a
    // character. Return in a single-line box matches nothing and falls through to false.
    if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else if (event->matches(QKeySequence::Undo))
        undo();
    else if (event->matches(QKeySequence::Redo))
        redo();
    else if (event->matches(QKeySequence::DeleteStartOfWord))
        run([](TextEditor& editor) { editor.deleteBackward(true); });
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        run([](TextEditor& editor) { editor.deleteForward(true); });
    else if (event->matches(QKeySequence::Delete))
        run([](TextEditor& editor) { editor.deleteForward(false); });
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        run([](TextEditor& editor) { editor.deleteBackward(false); });
    else if (mode_ != Mode::SingleLine && (event->matches(QKeySequence::InsertParagraphSeparator) ||
                                           event->matches(QKeySequence::InsertLineSeparator)))
        run([](TextEditor& editor) { editor.insertLineBreak(); });
    else if (isTypedText(event))
        run([&](TextEditor& editor) { editor.type(WithCrLfLineBreaks(ToText(event->text()))); });
    else
        return false;
    // Reached even when the command had nothing to do, such as Copy without a selection: the key
    // still counts as handled.
    return true;
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (handleEditingKey(event)) {
        event->accept();
        restartBlink();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool TextBox::event(QEvent* event)
{
    // The viewport's own paint events go to viewportEvent, so this one is for the frame around it;
    // paintPanel draws in place of the base class.
    if (event->type() == QEvent::Paint && mode_ == Mode::SingleLine) {
        paintPanel();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Editing keys go to the text box before any shortcut of the window.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override runs no command; it makes Qt deliver the key as an ordinary key
        // press, which handleEditingKey then acts on. An editing key not listed here goes to a
        // window shortcut with the same keys, if there is one.
        bool editing = isTypedText(key) || key->key() == Qt::Key_Backspace ||
                       key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
                       key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
                       key->matches(QKeySequence::Redo) || key->matches(QKeySequence::SelectAll) ||
                       key->matches(QKeySequence::Delete) ||
                       key->matches(QKeySequence::DeleteStartOfWord) ||
                       key->matches(QKeySequence::DeleteEndOfWord);
        for (const KeyMove& entry : kKeyMoves)
            editing = editing || key->matches(entry.key);
        if (editing) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && !tabChangesFocus_) {
        // In the pad Tab is a character, not a move to the next control.
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event would use Tab to move the focus before keyPressEvent saw it, hence the
        // direct call. Shift+Tab arrives as Key_Backtab and Ctrl+Tab fails the modifier test, so
        // both stay with the base class.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Deleting -----------------------------------------------------------------

void TextBox::deleteSelection()
{
    run([](TextEditor& editor) { editor.deleteSelection(); });
}

// Clipboard, undo ------------------------------------------------------------

QString TextBox::outgoingSelection() const
{
    // A selection held as "a", CR LF, "b" leaves as "a", LF, "b"; replaceFromOutside makes it CR
    // LF again when it is pasted.
    return ToQString(WithLfLineBreaks(text_.selectedText()));
}

// The result has no parent: the caller must pass it on to an owner, as the clipboard and QDrag are
// when it is set on them.
QMimeData* TextBox::outgoingData() const
{
    // The text, and its UTF-8 bytes as they are, so that a paste here or in
    // another copy of the program gets every character back.
    auto* mime = new QMimeData;
    const QString text = outgoingSelection();
    mime->setText(text);
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
    return mime;
}

void TextBox::copy()
{
    // Without this test, Copy with nothing selected would replace the clipboard's contents with an
    // empty text.
    if (text_.hasSelection())
        QGuiApplication::clipboard()->setMimeData(outgoingData());
}

void TextBox::cut()
{
    // Must run before the delete, which leaves no selection to copy. With no selection both calls
    // do nothing.
    copy();
    deleteSelection();
}

void TextBox::paste()
{
    pasteFrom(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

void TextBox::pasteFrom(const QMimeData* mime)
{
    // Data without text, such as a bare image, leaves the document and its selection as they are.
    if (HasText(mime))
        insertFromOutside(TextOf(mime));
}

// Fills the primary selection that a middle click pastes, on platforms that have one, such as X11.
// An empty selection keeps what was last put there, so a plain click does not clear it.
void TextBox::copyToSelectionClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && text_.hasSelection())
        clipboard->setMimeData(outgoingData(), QClipboard::Selection);
}

void TextBox::selectAll()
{
    editor_->selectAll();
    copyToSelectionClipboard();
}

void TextBox::undo()
{
    run([](TextEditor& editor) { editor.undo(); });
}

void TextBox::redo()
{
    run([](TextEditor& editor) { editor.redo(); });
}

// The menu is a child of the box, so it lives as long as the box unless the caller deletes it
// sooner.
QMenu* TextBox::createStandardContextMenu()
{
    // The entries and shortcuts of Qt's own text widgets.
    auto* menu = new QMenu(this);
    auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled,
                   void (TextBox::*slot)()) {
        QAction* action = menu->addAction(text, this, slot);
        action->setShortcut(QKeySequence(key));
        // Some platforms hide shortcuts in context menus unless an action asks for them.
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        return action;
    };
    // The enabled states are taken once, as the menu is built; it does not follow later changes to
    // the text or the clipboard.
    const bool selected = text_.hasSelection();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    add(tr("&Undo"), QKeySequence::Undo, text_.canUndo(), &TextBox::undo);
    add(tr("&Redo"), QKeySequence::Redo, text_.canRedo(), &TextBox::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selected, &TextBox::cut);
    add(tr("&Copy"), QKeySequence::Copy, selected, &TextBox::copy);
    add(tr("&Paste"), QKeySequence::Paste, HasText(mime), &TextBox::paste);
    add(tr("Delete"), QKeySequence::Delete, selected, &TextBox::deleteSelection);
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, text_.size() > 0, &TextBox::selectAll);
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once with the menu still open, so the menu deletes itself on closing;
    // otherwise each right click would leave one more child behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Input methods --------------------------------------------------------------

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // 1. The commit, and the text it replaces around the caret.
    run([&](TextEditor& editor) {
        // The start is an offset from the caret: with the caret at 10, start -3 and length 3
        // replace units 7 to 10. A negative length is raised to 0 first, since the cast would turn
        // it into a huge count. An event that only updates the composition has nothing to commit
        // or replace, and changes no text.
        editor.commitInput(event->replacementStart(),
                           static_cast<std::size_t>(std::max(0, event->replacementLength())),
                           ToText(event->commitString()));
    });
    // 2. The pre-edit text shows at the caret until it is committed.
    const QString preedit = event->preeditString();
    // The cursor sits at the end of the composition unless an attribute places it; if several do,
    // the last one wins.
    int cursor = static_cast<int>(preedit.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            cursor = attribute.start;
    // An empty string clears the composition, which is how a finished or cancelled one disappears
    // from view.
    renderer_.setPreedit(preedit, cursor);
    event->accept();
    viewport()->update();
}

// Ends a composition before something else moves the caret. mousePressEvent calls it before it
// works out the clicked position, because the commit can shift the text.
void TextBox::commitPreedit()
{
    if (renderer_.preedit().isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    // The input method may answer commit() at once through inputMethodEvent, which has then
    // inserted the text and emptied the composition; going on would insert it twice.
    if (renderer_.preedit().isEmpty())
        return;
    QGuiApplication::inputMethod()->reset();
    const Text composed = ToText(renderer_.preedit());
    renderer_.setPreedit({}, 0);
    run([&](TextEditor& editor) { editor.type(WithCrLfLineBreaks(composed)); });
    viewport()->update();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const std::size_t caret = text_.caret();
    // Cursor, anchor and surrounding text are all answered from this one window, so their offsets
    // agree. It stays within the caret's line, which keeps the answers short in a long document.
    const LineWindow around = AroundInLine(text_.buffer(), caret, kSurroundingWindow);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return static_cast<int>(mode_ == Mode::SingleLine ? Qt::ImhNone : Qt::ImhMultiLine);
    case Qt::ImCursorRectangle:
        // caretRect is in viewport coordinates; the input method expects those of the widget,
        // which differ by the viewport's position.
        return caretRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        // Counted from the start of the window: with the caret at 1000 and a window from 900, the
        // answer is 100.
        return static_cast<qlonglong>(caret - around.start);
    case Qt::ImAnchorPosition:
        // The anchor may lie outside the window, even on another line, so it is held to the
        // nearest edge: an anchor at 200 with a window from 900 gives 0.
        return static_cast<qlonglong>(
            std::clamp(text_.anchor(), around.start,
                       around.start + static_cast<std::size_t>(around.text.size())) -
            around.start);
    case Qt::ImSurroundingText:
        return around.text;
    case Qt::ImTextBeforeCursor:
        return around.text.left(static_cast<qsizetype>(caret - around.start));
    case Qt::ImTextAfterCursor:
        return around.text.mid(static_cast<qsizetype>(caret - around.start));
    case Qt::ImCurrentSelection:
        return ToQString(text_.selectedText());
    case Qt::ImAbsolutePosition:
        // Counted from the start of the whole text, unlike ImCursorPosition.
        return static_cast<qlonglong>(caret);
    case Qt::ImMaximumTextLength:
        // An invalid value tells the input method that there is no limit.
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace quill

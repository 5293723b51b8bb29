#include "core/line_breaks.h"
#include "ui/qt_text.h"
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
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <utility>

namespace quill
{

namespace
{

// Boundaries are looked for in a window of the line around the position, so
// a step costs the same in a megabyte line as in a short one.
constexpr std::size_t kGraphemeWindow = 64;
constexpr std::size_t kWordWindow = 4096;
// The surrounding text an input method is told of, on each side of the caret.
constexpr std::size_t kSurroundingWindow = 512;

struct Window {
    std::size_t start;
    QString text;
};

Window AroundInLine(const EditableText& text, std::size_t position, std::size_t reach)
{
    const TextBuffer& buffer = text.buffer();
    const std::size_t line = buffer.lineOf(position);
    const std::size_t lineStart = buffer.lineStart(line);
    const std::size_t lineEnd = buffer.lineEnd(line);
    std::size_t start = position - lineStart > reach ? position - reach : lineStart;
    std::size_t end = lineEnd - std::min(position, lineEnd) > reach ? position + reach : lineEnd;
    if (start > lineStart && QChar::isLowSurrogate(buffer.text()[start]))
        --start;
    if (end < lineEnd && QChar::isLowSurrogate(buffer.text()[end]))
        ++end;
    return {start, ToQString(TextView(buffer.text()).substr(start, end - start))};
}

} // namespace

struct TextBox::KeyMove {
    QKeySequence::StandardKey key;
    Move move;
    bool select;
};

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

// Boundaries ---------------------------------------------------------------

std::size_t TextBox::nextGrapheme(std::size_t position) const
{
    const TextBuffer& buffer = text_.buffer();
    if (position >= buffer.size())
        return buffer.size();
    const std::size_t line = buffer.lineOf(position);
    if (position >= buffer.lineEnd(line))
        return buffer.lineNext(line); // over the whole line break
    const Window around = AroundInLine(text_, position, kGraphemeWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around.text);
    finder.setPosition(static_cast<qsizetype>(position - around.start));
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? buffer.lineEnd(line) : around.start + static_cast<std::size_t>(next);
}

std::size_t TextBox::previousGrapheme(std::size_t position) const
{
    const TextBuffer& buffer = text_.buffer();
    if (position == 0)
        return 0;
    const std::size_t line = buffer.lineOf(position);
    if (position == buffer.lineStart(line))
        return buffer.lineEnd(line - 1);
    const Window around = AroundInLine(text_, position, kGraphemeWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around.text);
    finder.setPosition(static_cast<qsizetype>(position - around.start));
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? buffer.lineStart(line)
                        : around.start + static_cast<std::size_t>(previous);
}

std::size_t TextBox::nextWord(std::size_t position) const
{
    const TextBuffer& buffer = text_.buffer();
    const std::size_t line = buffer.lineOf(position);
    if (position >= buffer.lineEnd(line))
        return buffer.lineNext(line);
    // To the start of the next word, or the end of the line.
    const Window around = AroundInLine(text_, position, kWordWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, around.text);
    finder.setPosition(static_cast<qsizetype>(position - around.start));
    for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary()) {
        if (next >= around.text.size())
            return around.start + static_cast<std::size_t>(next);
        if ((finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) &&
            !around.text.at(next).isSpace())
            return around.start + static_cast<std::size_t>(next);
    }
    return around.start + static_cast<std::size_t>(around.text.size());
}

std::size_t TextBox::previousWord(std::size_t position) const
{
    const TextBuffer& buffer = text_.buffer();
    const std::size_t line = buffer.lineOf(position);
    if (position <= buffer.lineStart(line))
        return line == 0 ? 0 : buffer.lineEnd(line - 1);
    const Window around = AroundInLine(text_, position, kWordWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, around.text);
    finder.setPosition(static_cast<qsizetype>(position - around.start));
    for (qsizetype previous = finder.toPreviousBoundary(); previous >= 0;
         previous = finder.toPreviousBoundary()) {
        if (previous == 0 || ((finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) &&
                              !around.text.at(previous).isSpace()))
            return around.start + static_cast<std::size_t>(previous);
    }
    return around.start;
}

std::pair<std::size_t, std::size_t> TextBox::wordAt(std::size_t position) const
{
    const Window around = AroundInLine(text_, position, kWordWindow);
    if (around.text.isEmpty())
        return {position, position};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, around.text);
    const qsizetype at = static_cast<qsizetype>(position - around.start);
    finder.setPosition(std::min(at, around.text.size()));
    qsizetype start =
        finder.isAtBoundary() && at < around.text.size() ? at : finder.toPreviousBoundary();
    finder.setPosition(std::min(at, around.text.size()));
    qsizetype end = finder.toNextBoundary();
    if (at == around.text.size()) {
        end = at;
        finder.setPosition(at);
        start = finder.toPreviousBoundary();
    }
    return {around.start + static_cast<std::size_t>(std::max<qsizetype>(0, start)),
            around.start + static_cast<std::size_t>(std::max<qsizetype>(0, end))};
}

// Moving the caret ---------------------------------------------------------

std::size_t TextBox::target(Move move, std::size_t from)
{
    const Row row = from == text_.caret() ? caretRow() : geometry_->rowAt(from);
    if (goalX_ < 0 ||
        (move != Move::Up && move != Move::Down && move != Move::PageUp && move != Move::PageDown))
        goalX_ = geometry_->x(row, from);
    switch (move) {
    case Move::Left:
        return previousGrapheme(from);
    case Move::Right:
        return nextGrapheme(from);
    case Move::WordLeft:
        return previousWord(from);
    case Move::WordRight:
        return nextWord(from);
    case Move::Up:
    case Move::Down:
    case Move::PageUp:
    case Move::PageDown: {
        const bool down = move == Move::Down || move == Move::PageDown;
        const int steps = (move == Move::Up || move == Move::Down) ? 1 : visibleRows();
        Row to = row;
        bool moved = false;
        for (int i = 0; i < steps && (down ? geometry_->next(to) : geometry_->previous(to)); ++i)
            moved = true;
        if (!moved)
            return down ? text_.size() : 0;
        if (mode_ == Mode::Pad && steps > 1) {
            QScrollBar* bar = verticalScrollBar();
            bar->setValue(bar->value() + (down ? steps : -steps));
        }
        return geometry_->positionAt(to, goalX_);
    }
    case Move::RowStart:
        return row.start;
    case Move::RowEnd:
        return row.end;
    case Move::Start:
        return 0;
    case Move::End:
        return text_.size();
    }
    return from;
}

void TextBox::moveCaret(Move move, bool select)
{
    std::size_t to;
    // An arrow without Shift first collapses a selection to its side.
    if (!select && text_.hasSelection() && (move == Move::Left || move == Move::Right))
        to = move == Move::Left ? text_.selectionStart() : text_.selectionEnd();
    else
        to = target(move, text_.caret());
    const double goal = goalX_;
    text_.setSelection(select ? text_.anchor() : to, to);
    if (move == Move::RowEnd)
        rowEndCaret_ = to;
    ensureCaretVisible();
    goalX_ = goal;
    if (select)
        copyToSelectionClipboard();
}

// Keys -----------------------------------------------------------------------

bool TextBox::isTypedText(const QKeyEvent* event) const
{
    const QString typed = event->text();
    if (typed.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl without Alt (AltGr is both) makes a shortcut, not a character.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier))
        return false;
    for (QChar unit : typed)
        if (unit.category() == QChar::Other_Control && unit != QLatin1Char('\t'))
            return false;
    return true;
}

bool TextBox::handleEditingKey(QKeyEvent* event)
{
    for (const KeyMove& entry : kKeyMoves) {
        if (event->matches(entry.key)) {
            // A single row has nothing above or below it.
            if (mode_ == Mode::Line && (entry.move == Move::Up || entry.move == Move::Down ||
                                        entry.move == Move::PageUp || entry.move == Move::PageDown))
                return false;
            moveCaret(entry.move, entry.select);
            return true;
        }
    }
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
        deleteBackward(true);
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        deleteForward(true);
    else if (event->matches(QKeySequence::Delete))
        deleteForward(false);
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        deleteBackward(false);
    else if (mode_ != Mode::Line && (event->matches(QKeySequence::InsertParagraphSeparator) ||
                                     event->matches(QKeySequence::InsertLineSeparator)))
        edit(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(), kCrLf,
             EditKind::Typing);
    else if (isTypedText(event))
        edit(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(),
             WithCrLfLineBreaks(ToText(event->text())), EditKind::Typing);
    else
        return false;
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
    if (event->type() == QEvent::Paint && mode_ == Mode::Line) {
        paintPanel();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Editing keys go to the text box before any shortcut of the window.
        auto* key = static_cast<QKeyEvent*>(event);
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
    if (text_.hasSelection())
        edit(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(), {},
             EditKind::Other);
}

void TextBox::deleteBackward(bool word)
{
    if (text_.hasSelection())
        return deleteSelection();
    const std::size_t caret = text_.caret();
    const std::size_t from = word ? previousWord(caret) : previousGrapheme(caret);
    edit(from, caret - from, {}, EditKind::Deleting);
}

void TextBox::deleteForward(bool word)
{
    if (text_.hasSelection())
        return deleteSelection();
    const std::size_t caret = text_.caret();
    const std::size_t to = word ? nextWord(caret) : nextGrapheme(caret);
    edit(caret, to - caret, {}, EditKind::Deleting);
}

// Clipboard, undo ------------------------------------------------------------

QString TextBox::outgoingSelection() const
{
    return ToQString(WithLfLineBreaks(text_.selectedText()));
}

void TextBox::copy()
{
    if (text_.hasSelection())
        QGuiApplication::clipboard()->setText(outgoingSelection());
}

void TextBox::cut()
{
    copy();
    deleteSelection();
}

void TextBox::paste()
{
    pasteFrom(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

void TextBox::pasteFrom(const QMimeData* data)
{
    if (data && data->hasText())
        insertFromOutside(ToText(data->text()));
}

void TextBox::copyToSelectionClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && text_.hasSelection())
        clipboard->setText(outgoingSelection(), QClipboard::Selection);
}

void TextBox::selectAll()
{
    text_.setSelection(0, text_.size());
    copyToSelectionClipboard();
}

void TextBox::undo()
{
    text_.undo();
    ensureCaretVisible();
}

void TextBox::redo()
{
    text_.redo();
    ensureCaretVisible();
}

QMenu* TextBox::createStandardContextMenu()
{
    // The entries and shortcuts of Qt's own text widgets.
    auto* menu = new QMenu(this);
    auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled,
                   void (TextBox::*slot)()) {
        QAction* action = menu->addAction(text, this, slot);
        action->setShortcut(QKeySequence(key));
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        return action;
    };
    const bool selected = text_.hasSelection();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    add(tr("&Undo"), QKeySequence::Undo, text_.canUndo(), &TextBox::undo);
    add(tr("&Redo"), QKeySequence::Redo, text_.canRedo(), &TextBox::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selected, &TextBox::cut);
    add(tr("&Copy"), QKeySequence::Copy, selected, &TextBox::copy);
    add(tr("&Paste"), QKeySequence::Paste, data && data->hasText(), &TextBox::paste);
    add(tr("Delete"), QKeySequence::Delete, selected, &TextBox::deleteSelection);
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, text_.size() > 0, &TextBox::selectAll);
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Input methods --------------------------------------------------------------

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // 1. Text the input method replaces around the caret.
    const std::size_t caret = text_.caret();
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        const std::ptrdiff_t start = std::clamp<std::ptrdiff_t>(
            static_cast<std::ptrdiff_t>(caret) + event->replacementStart(), 0,
            static_cast<std::ptrdiff_t>(text_.size()));
        text_.setSelection(
            static_cast<std::size_t>(start),
            std::min(text_.size(), static_cast<std::size_t>(start) +
                                       static_cast<std::size_t>(event->replacementLength())));
    }
    // 2. The committed text goes in as typing.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        edit(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(),
             WithCrLfLineBreaks(ToText(event->commitString())), EditKind::Typing);
    // 3. The pre-edit text shows at the caret until it is committed.
    preedit_ = event->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            preeditCursor_ = attribute.start;
    event->accept();
    viewport()->update();
}

void TextBox::commitPreedit()
{
    if (preedit_.isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    if (preedit_.isEmpty())
        return;
    QGuiApplication::inputMethod()->reset();
    const Text composed = ToText(std::exchange(preedit_, QString()));
    edit(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(),
         WithCrLfLineBreaks(composed), EditKind::Typing);
    viewport()->update();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const std::size_t caret = text_.caret();
    const Window around = AroundInLine(text_, caret, kSurroundingWindow);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return static_cast<int>(mode_ == Mode::Line ? Qt::ImhNone : Qt::ImhMultiLine);
    case Qt::ImCursorRectangle:
        return caretRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return static_cast<qlonglong>(caret - around.start);
    case Qt::ImAnchorPosition:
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
        return static_cast<qlonglong>(caret);
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace quill

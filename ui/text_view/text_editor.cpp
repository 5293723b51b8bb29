#include "ui/text_view/text_editor.h"

#include "core/text/line_breaks.h"

#include <algorithm>

namespace quill
{

namespace
{

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsVertical(TextEditor::Move move)
{
    return move == TextEditor::Move::Up || move == TextEditor::Move::Down ||
           move == TextEditor::Move::PageUp || move == TextEditor::Move::PageDown;
}

} // namespace

TextEditor::TextEditor(EditableText& text, const TextBoundaries& boundaries, bool singleLine)
    : text_(text), boundaries_(boundaries), singleLine_(singleLine)
{
    // A single-line box puts the caret back where it stood before the edit it
    // undoes; a multi-line box puts it after the text the undo restored.
    text_.setUndoCaret(singleLine ? UndoCaret::Before : UndoCaret::AtEdit);
    text_.addListener(this);
}

TextEditor::~TextEditor()
{
    text_.removeListener(this);
}

void TextEditor::textChanged(const TextChange&)
{
    goalX_ = -1;
}

void TextEditor::selectionChanged()
{
    rowEndCaret_ = SIZE_MAX;
}

void TextEditor::caretRevealed()
{
    goalX_ = -1;
}

Row TextEditor::caretRow() const
{
    const std::size_t caret = text_.caret();
    Row row = geometry_->rowAt(caret);
    if (caret == rowEndCaret_ && row.start == caret) {
        Row before = row;
        if (geometry_->previous(before) && before.line == row.line && before.end == caret)
            return before;
    }
    return row;
}

// Moving the caret ---------------------------------------------------------

std::size_t TextEditor::positionAfter(Move move, int pageRows) const
{
    const TextBuffer& buffer = text_.buffer();
    const std::size_t from = text_.caret();
    // Left and Right go in the order of the text: backwards on a line that
    // reads right to left, where that is to the right on screen.
    const bool backwards = boundaries_.rightToLeft(buffer, buffer.lineOf(from));
    if (backwards && (move == Move::Left || move == Move::Right))
        move = move == Move::Left ? Move::Right : Move::Left;
    else if (backwards && (move == Move::WordLeft || move == Move::WordRight))
        move = move == Move::WordLeft ? Move::WordRight : Move::WordLeft;
    const Row row = caretRow();
    switch (move) {
    case Move::Left:
        return boundaries_.previousGrapheme(buffer, from);
    case Move::Right:
        return boundaries_.nextGrapheme(buffer, from);
    case Move::WordLeft:
        return boundaries_.previousWord(buffer, from);
    case Move::WordRight:
        return boundaries_.nextWord(buffer, from);
    case Move::Up:
    case Move::Down:
    case Move::PageUp:
    case Move::PageDown: {
        const bool down = move == Move::Down || move == Move::PageDown;
        const int steps = (move == Move::Up || move == Move::Down) ? 1 : std::max(1, pageRows);
        Row to = row;
        int moved = 0;
        while (moved < steps && (down ? geometry_->next(to) : geometry_->previous(to)))
            ++moved;
        // As far as there are rows, keeping the x; with no row above the
        // first or below the last, the caret stays.
        if (moved == 0)
            return from;
        return placement().positionAt(to, goalX_);
    }
    case Move::RowStart:
        return row.start;
    case Move::RowEnd:
        return RowTextEnd(buffer, row);
    case Move::Start:
        return 0;
    case Move::End:
        return text_.size();
    }
    return from;
}

bool TextEditor::move(Move move, bool select, int pageRows)
{
    if (singleLine_ && IsVertical(move))
        return false;
    std::size_t to;
    // An arrow without Shift first collapses a selection to its side.
    if (!select && text_.hasSelection() && (move == Move::Left || move == Move::Right)) {
        const bool backwards =
            boundaries_.rightToLeft(text_.buffer(), text_.buffer().lineOf(text_.caret()));
        to = (move == Move::Left) != backwards ? text_.selectionStart() : text_.selectionEnd();
    } else {
        // Up and Down keep to the x the caret had before the first of them.
        if (IsVertical(move) && goalX_ < 0) {
            const Row row = caretRow();
            goalX_ = placement().x(row, text_.caret());
        }
        to = positionAfter(move, pageRows);
    }
    const double goal = IsVertical(move) ? goalX_ : -1;
    text_.setSelection(select ? text_.anchor() : to, to);
    if (move == Move::RowEnd)
        rowEndCaret_ = to;
    goalX_ = goal;
    return true;
}

void TextEditor::select(std::size_t anchor, std::size_t caret)
{
    text_.setSelection(anchor, caret);
    goalX_ = -1;
}

void TextEditor::selectAll()
{
    select(0, text_.size());
}

// Editing ------------------------------------------------------------------

void TextEditor::edit(std::size_t position, std::size_t count, TextView replacement, EditKind kind)
{
    text_.replace(position, count, replacement, kind);
    goalX_ = -1;
}

void TextEditor::type(TextView typed)
{
    edit(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(), typed,
         EditKind::Typing);
}

void TextEditor::insertLineBreak()
{
    // A line break typed is an undo entry of its own, as in Qt's editors.
    text_.closeUndoEntry();
    edit(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(), kCrLf,
         EditKind::Other);
}

void TextEditor::deleteSelection()
{
    if (text_.hasSelection())
        edit(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(), {},
             EditKind::Other);
}

void TextEditor::deleteToLineEnd()
{
    const TextBuffer& buffer = text_.buffer();
    const std::size_t end = buffer.lineEnd(buffer.lineOf(text_.caret()));
    const std::size_t from = std::min(text_.anchor(), end);
    const std::size_t to = std::max(text_.anchor(), end);
    if (to > from)
        edit(from, to - from, {}, EditKind::Other);
}

std::size_t TextEditor::previousCodePoint(std::size_t position) const
{
    const TextBuffer& buffer = text_.buffer();
    const std::size_t line = buffer.lineOf(position);
    if (position == buffer.lineStart(line))
        return line == 0 ? 0 : buffer.lineEnd(line - 1); // the whole line break
    std::size_t before = position - 1;
    if (before > 0 && IsLowSurrogate(buffer.at(before)) && IsHighSurrogate(buffer.at(before - 1)))
        --before;
    return before;
}

void TextEditor::deleteBackward(bool word)
{
    if (text_.hasSelection())
        return deleteSelection();
    const std::size_t caret = text_.caret();
    const std::size_t from =
        word ? boundaries_.previousWord(text_.buffer(), caret) : previousCodePoint(caret);
    edit(from, caret - from, {}, EditKind::Deleting);
}

void TextEditor::deleteForward(bool word)
{
    if (text_.hasSelection())
        return deleteSelection();
    const std::size_t caret = text_.caret();
    const std::size_t to = word ? boundaries_.nextWord(text_.buffer(), caret)
                                : boundaries_.nextGrapheme(text_.buffer(), caret);
    // A single-line box keeps deleting forwards and backwards apart in its undo
    // entries; a multi-line box joins them.
    edit(caret, to - caret, {}, singleLine_ ? EditKind::DeletingForward : EditKind::Deleting);
}

void TextEditor::insertFromOutside(TextView text)
{
    replaceFromOutside(text_.selectionStart(), text_.selectionEnd() - text_.selectionStart(), text);
}

void TextEditor::replaceFromOutside(std::size_t position, std::size_t count, TextView text)
{
    // Text whose line breaks are all CR LF already, as on Windows, goes in
    // as it is, without a copy.
    Text made;
    edit(position, count, WithCrLfLineBreaks(text, made), EditKind::Other);
}

bool TextEditor::drop(std::size_t position, TextView text, bool moveSelection)
{
    const Text dropped = WithCrLfLineBreaks(text);
    text_.beginGroup();
    if (moveSelection) {
        const std::size_t start = text_.selectionStart();
        const std::size_t end = text_.selectionEnd();
        if (position >= start && position <= end) {
            text_.endGroup();
            return false;
        }
        edit(start, end - start, {}, EditKind::Other);
        if (position > end)
            position -= end - start;
    }
    edit(position, 0, dropped, EditKind::Other);
    text_.endGroup();
    text_.setSelection(position, position + dropped.size());
    return true;
}

void TextEditor::commitInput(std::ptrdiff_t replacementStart, std::size_t replacementLength,
                             TextView commit)
{
    // 1. Text the input method replaces around the caret.
    const std::size_t caret = text_.caret();
    if (replacementLength > 0 || replacementStart != 0) {
        const std::ptrdiff_t start =
            std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(caret) + replacementStart, 0,
                                       static_cast<std::ptrdiff_t>(text_.size()));
        const auto from = static_cast<std::size_t>(start);
        text_.setSelection(from, std::min(text_.size(), from + replacementLength));
    }
    // 2. The committed text goes in as typed.
    if (!commit.empty() || replacementLength > 0)
        type(WithCrLfLineBreaks(commit));
}

void TextEditor::undo()
{
    text_.undo();
    goalX_ = -1;
}

void TextEditor::redo()
{
    text_.redo();
    goalX_ = -1;
}

} // namespace quill

#pragma once

#include "core/text/editable_text.h"
#include "core/text/text_boundaries.h"
#include "ui/text_view/line_geometry.h"

#include <cstddef>

namespace quill
{

// Every editing command of a text box, without the widget: caret moves,
// deletes, typing, text from outside (paste, drop, assistive tools), moves
// by drag and drop, and input-method commits, on an EditableText laid out by
// a LineGeometry. The widget turns keys and clicks into these commands and
// brings the caret into view after each; the rest is here, where it can be
// tested without a window.
//
// The commands keep Qt's own editors' rules: Left and Right move in the
// order of the text, swapped on a line that reads right to left; Up and
// Down keep to the x the caret had after its last other move; Backspace
// takes one code point and Delete a whole grapheme cluster; a line break
// typed is an undo entry of its own.
class TextEditor final : private TextListener
{
public:
    enum class Move {
        Left,
        Right,
        WordLeft,
        WordRight,
        Up,
        Down,
        PageUp,
        PageDown,
        RowStart,
        RowEnd,
        Start,
        End,
    };

    // singleLine: a one-row box, where Up and Down do nothing and undo
    // works as in Qt's line edits.
    TextEditor(EditableText& text, const TextBoundaries& boundaries, bool singleLine);
    ~TextEditor();
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;

    // The layout the moves follow; it must outlive its use here. Up and
    // Down keep to the x its advances give, until a view sets where it
    // draws.
    void setGeometry(const LineGeometry& geometry) { geometry_ = &geometry; }
    void setPlacement(const RowPlacement& placement) { placement_ = &placement; }
    EditableText& text() { return text_; }
    const EditableText& text() const { return text_; }
    const TextBoundaries& boundaries() const { return boundaries_; }

    // The row the caret is drawn on. At a wrap the caret's position is both
    // the end of one row and the start of the next; after End it stays on
    // the row it ended.
    Row caretRow() const;

    // Moves the caret, or extends the selection; pageRows is how many rows
    // a page move goes. False when the move means nothing here (Up in a
    // single row).
    bool move(Move move, bool select, int pageRows);
    // Places the selection, as a click or a drag of the mouse does.
    void select(std::size_t anchor, std::size_t caret);
    void selectAll();

    // Typed text, its line breaks already CR LF; a line break typed.
    void type(TextView typed);
    void insertLineBreak();
    void deleteBackward(bool word);
    void deleteForward(bool word);
    void deleteSelection();
    // Deletes from the caret to the end of its line, with what was selected
    // from the anchor: nothing at the line's end.
    void deleteToLineEnd();
    // Text from outside replaces the selection, or count units at position;
    // its line breaks are made CR LF.
    void insertFromOutside(TextView text);
    void replaceFromOutside(std::size_t position, std::size_t count, TextView text);
    // Text dropped at position: a move of this box's own selection takes
    // it out first, all as one undo entry. The dropped text ends selected.
    // False when a move drops the selection on itself, which changes nothing.
    bool drop(std::size_t position, TextView text, bool moveSelection);
    // An input method's commit: it replaces length units from start (an
    // offset from the caret), then its text goes in as typed.
    void commitInput(std::ptrdiff_t replacementStart, std::size_t replacementLength,
                     TextView commit);
    void undo();
    void redo();

private:
    void textChanged(const TextChange& change) override;
    void selectionChanged() override;
    void caretRevealed() override;

    // Where the move takes the caret; Up, Down and the page moves keep to goalX_.
    std::size_t positionAfter(Move move, int pageRows) const;
    void edit(std::size_t position, std::size_t count, TextView replacement, EditKind kind);
    std::size_t previousCodePoint(std::size_t position) const;
    const RowPlacement& placement() const { return placement_ ? *placement_ : *geometry_; }

    EditableText& text_;
    const TextBoundaries& boundaries_;
    const LineGeometry* geometry_ = nullptr;
    const RowPlacement* placement_ = nullptr;
    bool singleLine_;
    // The x that Up and Down keep to; negative when the next vertical move
    // takes it from the caret.
    double goalX_ = -1;
    // The caret position that End left at the end of a wrapped row, so that
    // it is drawn there and a second End keeps it; SIZE_MAX when none.
    std::size_t rowEndCaret_ = SIZE_MAX;
};

} // namespace quill

#pragma once

#include "core/text_buffer.h"

#include <cstddef>
#include <vector>

namespace quill
{

// What an edit did, in the positions of the text before it.
struct TextChange {
    std::size_t position;
    std::size_t removed;
    std::size_t inserted;
};

// Told of every change of an EditableText, after it has been made.
class TextListener
{
public:
    // Before a change, while the text still holds what it removes.
    virtual void textAboutToChange(const TextChange& change) { (void)change; }
    virtual void textChanged(const TextChange& change) = 0;
    virtual void selectionChanged() = 0;
    // The caret should be brought into view.
    virtual void caretRevealed() = 0;

protected:
    ~TextListener() = default;
};

// Kinds of edit, for merging steps of undo: consecutive typing is one step,
// as are consecutive deletions; everything else is a step of its own.
enum class EditKind {
    Other,
    Typing,
    Deleting,
};

// An editable text: a TextBuffer with a selection (anchor and caret) and
// undo and redo. Positions count UTF-16 units; a caret never stands between
// the CR and the LF of a pair.
class EditableText
{
public:
    EditableText() = default;
    EditableText(const EditableText&) = delete;
    EditableText& operator=(const EditableText&) = delete;
    virtual ~EditableText() = default;

    const TextBuffer& buffer() const { return buffer_; }
    const Text& text() const { return buffer_.text(); }
    std::size_t size() const { return buffer_.size(); }

    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::size_t selectionStart() const { return std::min(caret_, anchor_); }
    std::size_t selectionEnd() const { return std::max(caret_, anchor_); }
    TextView selectedText() const;

    void setSelection(std::size_t anchor, std::size_t caret);
    void setCaret(std::size_t caret) { setSelection(caret, caret); }

    // Replaces count units at position as one step of undo, or as part of
    // the last one when both are typing (or deleting) next to each other.
    // The caret goes after the replacement, with nothing selected.
    void replace(std::size_t position, std::size_t count, TextView replacement,
                 EditKind kind = EditKind::Other);
    // Appends the pieces, one after the other, as one step of its own.
    void append(std::initializer_list<TextView> pieces);
    // Replaces the selection, or inserts at the caret.
    void replaceSelection(TextView replacement, EditKind kind = EditKind::Other);
    // Replaces the whole text and forgets the undo history.
    void setText(TextView text);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    void undo();
    void redo();
    // The next edit starts a step of its own.
    void closeStep() { open_ = false; }

    void setListener(TextListener* listener) { listener_ = listener; }
    // The whole text is one line (see TextBuffer::keepOneLine).
    void keepOneLine() { buffer_.keepOneLine(); }

protected:
    void revealCaret();

private:
    // One step of undo. Only the text that is not in the buffer is held: the
    // removed text while the step is done, the inserted text while undone.
    struct Step {
        std::size_t position;
        Text held;
        std::size_t removedSize;
        std::size_t insertedSize;
        std::size_t anchorBefore;
        std::size_t caretBefore;
        EditKind kind;
    };

    std::size_t fitted(std::size_t position) const;
    void change(std::size_t position, std::size_t count, std::initializer_list<TextView> pieces);

    TextBuffer buffer_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::vector<Step> steps_;
    std::size_t done_ = 0;
    bool open_ = false;
    TextListener* listener_ = nullptr;
};

} // namespace quill

#pragma once

#include "core/text/text_buffer.h"

#include <algorithm>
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

// Told of every change of an EditableText, after it has been made. A text
// can have several listeners: each view of it, and whatever else follows it.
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

// Kinds of edit, for merging undo entries: consecutive typing is one entry,
// as are consecutive deletions; everything else is an entry of its own.
enum class EditKind {
    Other,
    Typing,
    Deleting,
    // Deleting forwards where forwards and backwards are kept apart.
    DeletingForward,
};

// Where undo leaves the caret: where it stood before the edit, or after the
// text the undo put back (before the text it took out).
enum class UndoCaret {
    Before,
    AtEdit,
};

// How much removed and inserted text the undo history keeps, in bytes of
// UTF-16, before it drops its oldest entries.
inline constexpr std::size_t kDefaultUndoBudget = std::size_t{64} << 20;

// An editable text: a TextBuffer with a selection (anchor and caret) and
// undo and redo. Positions count UTF-16 units; a caret never stands between
// the CR and the LF of a pair.
//
// The undo history holds only what is not in the text: the removed text of a
// entry that is done, the inserted text of one that is undone. Past the
// budget its oldest entries are dropped, the newest one always kept, so a
// history of big edits does not grow without end.
class EditableText
{
public:
    EditableText() = default;
    EditableText(const EditableText&) = delete;
    EditableText& operator=(const EditableText&) = delete;
    virtual ~EditableText() = default;

    const TextBuffer& buffer() const { return buffer_; }
    // The whole text in one piece, for handing to a tool; reading a unit or
    // a stretch goes through buffer(), which costs only what is read.
    const Text& text() const { return buffer_.text(); }
    std::size_t size() const { return buffer_.size(); }

    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::size_t selectionStart() const { return std::min(caret_, anchor_); }
    std::size_t selectionEnd() const { return std::max(caret_, anchor_); }
    // Valid until the next change or read of the text.
    TextView selectedText() const;

    void setSelection(std::size_t anchor, std::size_t caret);
    void setCaret(std::size_t caret) { setSelection(caret, caret); }

    // Replaces count units at position as one undo entry, or as part of
    // the last one when both are typing (or deleting) next to each other.
    // The caret goes after the replacement, with nothing selected.
    void replace(std::size_t position, std::size_t count, TextView replacement,
                 EditKind kind = EditKind::Other);
    // Appends the pieces, one after the other, as one undo entry of its own.
    void append(std::initializer_list<TextView> pieces);
    // Appends lead and then more, as one undo entry of its own, in more's
    // own memory when its capacity holds the whole text: a block of
    // megabytes is then neither copied into the text nor into the entry.
    void append(TextView lead, Text&& more);
    // Replaces the whole text and forgets the undo history.
    void setText(TextView text);
    // The same, the text taken in its own memory, and the text before given
    // back in its own.
    Text exchangeText(Text&& text);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < history_.size(); }
    // Undoes (or redoes) the last entry, or the whole group it belongs to.
    void undo();
    void redo();
    // The next edit starts an undo entry of its own.
    void closeUndoEntry() { open_ = false; }
    // Every edit from beginGroup to the matching endGroup is undone and
    // redone as one, such as a move by drag and drop. Groups nest; the
    // outermost makes the group.
    void beginGroup();
    void endGroup();

    void setUndoCaret(UndoCaret where) { undoCaret_ = where; }
    void setUndoBudget(std::size_t bytes);
    // The bytes of text the undo history holds now.
    std::size_t undoHeldBytes() const { return heldBytes_; }

    void addListener(TextListener* listener);
    void removeListener(TextListener* listener);
    // The whole text is one line (see TextBuffer::keepOneLine).
    void keepOneLine() { buffer_.keepOneLine(); }

protected:
    void revealCaret();

private:
    // One edit in the undo history. Only the text that is not in the buffer is
    // held: the removed text while the edit is done, the inserted text while undone.
    struct UndoEntry {
        std::size_t position;
        Text held;
        std::size_t removedSize;
        std::size_t insertedSize;
        std::size_t anchorBefore;
        std::size_t caretBefore;
        EditKind kind;
        // Entries of one group share a number; 0 is no group.
        std::size_t group;
    };

    std::size_t fitted(std::size_t position) const;
    void change(std::size_t position, std::size_t count, std::initializer_list<TextView> pieces);
    // Tells the listeners of a change that edit makes, and puts the caret after it.
    template <typename Edit>
    void changeBy(std::size_t position, std::size_t count, std::size_t inserted, Edit edit);
    // Replaces count units at position by replacement, for undo and redo;
    // returns the units replaced.
    Text exchange(std::size_t position, std::size_t count, Text&& replacement);
    void pushEntry(UndoEntry entry);
    void dropRedo();
    void keepToBudget();
    static std::size_t bytes(const Text& held) { return held.size() * sizeof(char16_t); }

    TextBuffer buffer_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::vector<UndoEntry> history_;
    std::size_t done_ = 0;
    bool open_ = false;
    std::size_t groupDepth_ = 0;
    std::size_t group_ = 0;
    std::size_t lastGroup_ = 0;
    std::size_t budget_ = kDefaultUndoBudget;
    UndoCaret undoCaret_ = UndoCaret::Before;
    std::size_t heldBytes_ = 0;
    std::vector<TextListener*> listeners_;
};

} // namespace quill

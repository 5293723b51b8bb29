#include "core/text/editable_text.h"

#include <algorithm>

namespace quill
{

namespace
{

// The size from which undo and redo take the end of a text out, and put it
// back, in its own memory rather than copy it; below it a copy costs
// little, and the text keeps the memory it has.
constexpr std::size_t kTakenWhole = std::size_t{1} << 16;

} // namespace

TextView EditableText::selectedText() const
{
    return buffer_.view(selectionStart(), selectionEnd() - selectionStart());
}

// Clamps to the text, then steps back out of a CR LF pair: in "a\r\nb" position 2 becomes 1, while
// 1 and 3 stay.
std::size_t EditableText::fitted(std::size_t position) const
{
    position = std::min(position, size());
    if (position > 0 && position < size() && buffer_.at(position - 1) == u'\r' &&
        buffer_.at(position) == u'\n')
        --position;
    return position;
}

void EditableText::setSelection(std::size_t anchor, std::size_t caret)
{
    anchor = fitted(anchor);
    caret = fitted(caret);
    // Even a call that leaves the selection as it was closes the entry, so typing after it is
    // undone separately.
    open_ = false;
    if (anchor == anchor_ && caret == caret_)
        return;
    anchor_ = anchor;
    caret_ = caret;
    for (TextListener* listener : listeners_)
        listener->selectionChanged();
}

template <typename Edit>
void EditableText::changeBy(std::size_t position, std::size_t count, std::size_t inserted,
                            Edit edit)
{
    for (TextListener* listener : listeners_)
        listener->textAboutToChange({position, count, inserted});
    edit();
    // A removal can bring a CR and an LF together around the caret; it then
    // stands before the pair, never inside it.
    anchor_ = caret_ = fitted(position + inserted);
    for (TextListener* listener : listeners_) {
        listener->textChanged({position, count, inserted});
        listener->selectionChanged();
    }
}

void EditableText::change(std::size_t position, std::size_t count,
                          std::initializer_list<TextView> pieces)
{
    std::size_t inserted = 0;
    for (TextView piece : pieces)
        inserted += piece.size();
    changeBy(position, count, inserted, [&] { buffer_.replace(position, count, pieces); });
}

Text EditableText::exchange(std::size_t position, std::size_t count, Text&& replacement)
{
    // A large end of the text, larger than what stands before it, goes out
    // in the text's own memory, and comes back in it: undoing and redoing a
    // large append copies only the text before it.
    if (replacement.empty() && count >= kTakenWhole && count > position &&
        position + count == size()) {
        Text taken;
        changeBy(position, count, 0, [&] { taken = buffer_.takeEnd(position); });
        return taken;
    }
    const std::size_t inserted = replacement.size();
    if (count == 0 && position == size() && inserted >= kTakenWhole && inserted > position &&
        replacement.capacity() >= position + inserted) {
        changeBy(position, 0, inserted, [&] { buffer_.appendTaking({}, std::move(replacement)); });
        return Text();
    }
    Text taken = buffer_.substr(position, count);
    change(position, count, {replacement});
    return taken;
}

// Entries from done_ on are undone edits. A new edit makes their positions meaningless, so they
// go, along with their share of heldBytes_.
void EditableText::dropRedo()
{
    for (std::size_t i = done_; i < history_.size(); ++i)
        heldBytes_ -= bytes(history_[i].held);
    history_.resize(done_);
}

void EditableText::pushEntry(UndoEntry entry)
{
    heldBytes_ += bytes(entry.held);
    history_.push_back(std::move(entry));
    ++done_;
}

void EditableText::keepToBudget()
{
    // The oldest entries go first, a group as a whole; the newest entry (or
    // group) stays, and so does every entry that is undone, since redoing
    // the later ones needs them.
    std::size_t dropped = 0;
    // With a budget of 100 and ungrouped, done entries holding 60, 50 and 40 bytes, the first is
    // dropped and the loop stops at 90.
    while (heldBytes_ > budget_) {
        std::size_t end = dropped + 1;
        const std::size_t group = history_[dropped].group;
        while (group != 0 && end < history_.size() && history_[end].group == group)
            ++end;
        if (end > done_ || end >= history_.size())
            break;
        for (std::size_t i = dropped; i < end; ++i)
            heldBytes_ -= bytes(history_[i].held);
        dropped = end;
    }
    if (dropped == 0)
        return;
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(dropped));
    done_ -= dropped;
}

void EditableText::setUndoBudget(std::size_t bytes)
{
    budget_ = bytes;
    keepToBudget();
}

void EditableText::beginGroup()
{
    // Only the outermost call takes a new number. Numbers start at 1 and are not reused, so
    // neighbouring groups stay apart in the history.
    if (groupDepth_++ == 0)
        group_ = ++lastGroup_;
    open_ = false;
}

void EditableText::endGroup()
{
    if (groupDepth_ == 0)
        return;
    if (--groupDepth_ == 0)
        group_ = 0;
    open_ = false;
}

void EditableText::addListener(TextListener* listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void EditableText::removeListener(TextListener* listener)
{
    // Listeners are not owned, so each has to be removed before it is destroyed.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void EditableText::replace(std::size_t position, std::size_t count, TextView replacement,
                           EditKind kind)
{
    // Position is clamped first so that the subtraction cannot wrap: with size 10, position 8 and
    // count 5, count becomes 2.
    position = std::min(position, size());
    count = std::min(count, size() - position);
    if (count == 0 && replacement.empty())
        return;
    dropRedo();
    UndoEntry* last = history_.empty() ? nullptr : &history_.back();
    // Typing merges when it starts where the last insertion ended: 3 units inserted at 5 are
    // continued at 8. A deletion merges when it ends or starts at the last one's position, and
    // only into an entry that inserted nothing. An entry from another group never takes the edit
    // in.
    const bool merges = open_ && last && kind != EditKind::Other && last->kind == kind &&
                        last->group == group_ &&
                        ((kind == EditKind::Typing && count == 0 &&
                          position == last->position + last->insertedSize) ||
                         ((kind == EditKind::Deleting || kind == EditKind::DeletingForward) &&
                          replacement.empty() && last->insertedSize == 0 &&
                          (position + count == last->position || position == last->position)));
    if (merges) {
        if (kind != EditKind::Typing) {
            const Text removed = buffer_.substr(position, count);
            // Held text stays in document order. In "abcdef", removing d at 3 and then c at 2 puts
            // c in front, giving "cd" at 2; removing d and then e, both at 3, appends to give
            // "de".
            if (position + count == last->position) {
                last->held.insert(0, removed);
                last->position = position;
            } else {
                last->held.append(removed);
            }
            heldBytes_ += removed.size() * sizeof(char16_t);
            last->removedSize += count;
        } else {
            last->insertedSize += replacement.size();
        }
    } else {
        // This must come before change, which overwrites both the removed units and the selection
        // that undo restores.
        pushEntry({position, buffer_.substr(position, count), count, replacement.size(), anchor_,
                   caret_, kind, group_});
    }
    change(position, count, {replacement});
    // Set after change so that the next edit of the same kind may join this entry; EditKind::Other
    // leaves nothing open.
    open_ = kind != EditKind::Other;
    keepToBudget();
}

void EditableText::append(std::initializer_list<TextView> pieces)
{
    std::size_t inserted = 0;
    for (TextView piece : pieces)
        inserted += piece.size();
    if (inserted == 0)
        return;
    // The room first: a large append that memory cannot hold changes nothing.
    buffer_.reserve(inserted);
    dropRedo();
    pushEntry({size(), Text(), 0, inserted, anchor_, caret_, EditKind::Other, group_});
    change(size(), 0, pieces);
    open_ = false;
    keepToBudget();
}

void EditableText::append(TextView lead, Text&& more)
{
    const std::size_t inserted = lead.size() + more.size();
    if (inserted == 0)
        return;
    // The block's memory takes the text only where that copies less than
    // copying the block would: a large block, larger than the text before
    // it, with room for the whole. Anything else is copied in as any other
    // append, at what the block holds.
    if (inserted < kTakenWhole || inserted <= size() || more.capacity() < size() + inserted)
        return append({lead, more});
    dropRedo();
    // The entry holds nothing: the block is in the text.
    pushEntry({size(), Text(), 0, inserted, anchor_, caret_, EditKind::Other, group_});
    changeBy(size(), 0, inserted, [&] { buffer_.appendTaking(lead, std::move(more)); });
    open_ = false;
    keepToBudget();
}

void EditableText::setText(TextView text)
{
    history_.clear();
    done_ = 0;
    heldBytes_ = 0;
    open_ = false;
    // With the history already cleared, this change is not recorded. It leaves the caret at the
    // end of the new text.
    change(0, size(), {text});
}

Text EditableText::exchangeText(Text&& text)
{
    // The new text's buffer is made first: when memory runs out making its
    // index, nothing has changed.
    TextBuffer made = buffer_.holding(std::move(text));
    history_.clear();
    done_ = 0;
    heldBytes_ = 0;
    open_ = false;
    changeBy(0, size(), made.size(), [&] { std::swap(buffer_, made); });
    return made.release();
}

void EditableText::undo()
{
    if (!canUndo())
        return;
    const std::size_t group = history_[done_ - 1].group;
    UndoEntry* entry = nullptr;
    do {
        entry = &history_[--done_];
        const std::size_t held = bytes(entry->held);
        Text inserted = exchange(entry->position, entry->insertedSize, std::move(entry->held));
        heldBytes_ = heldBytes_ - held + bytes(inserted);
        entry->held = std::move(inserted);
    } while (group != 0 && done_ > 0 && history_[done_ - 1].group == group);
    open_ = false;
    if (undoCaret_ == UndoCaret::Before)
        setSelection(entry->anchorBefore, entry->caretBefore);
}

void EditableText::redo()
{
    if (!canRedo())
        return;
    const std::size_t group = history_[done_].group;
    do {
        UndoEntry& entry = history_[done_++];
        const std::size_t held = bytes(entry.held);
        Text removed = exchange(entry.position, entry.removedSize, std::move(entry.held));
        heldBytes_ = heldBytes_ - held + bytes(removed);
        entry.held = std::move(removed);
    } while (group != 0 && done_ < history_.size() && history_[done_].group == group);
    open_ = false;
}

void EditableText::revealCaret()
{
    for (TextListener* listener : listeners_)
        listener->caretRevealed();
}

} // namespace quill

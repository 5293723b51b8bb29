/*
 * Keeps the selection and the undo history in step with the buffer. Edits, undo and redo alike go
 * through change(), which tells the listener, alters the buffer, places the caret and tells the
 * listener again. Steps below done_ can be undone and those from done_ on redone; both directions
 * swap a step's held text with text in the buffer. While open_ is set, the next edit may join the
 * last step.
 */
#include "core/editable_text.h"

#include <algorithm>

namespace quill
{

TextView EditableText::selectedText() const
{
    return TextView(text()).substr(selectionStart(), selectionEnd() - selectionStart());
}

std::size_t EditableText::fitted(std::size_t position) const
{
    position = std::min(position, size());
    const Text& units = text();
    // In "ab" followed by CR LF, position 3 becomes 2, before the CR.
    if (position > 0 && position < units.size() && units[position - 1] == u'\r' &&
        units[position] == u'\n')
        --position;
    return position;
}

void EditableText::setSelection(std::size_t anchor, std::size_t caret)
{
    anchor = fitted(anchor);
    caret = fitted(caret);
    // Comes before the early return, so that even setting the same selection ends a run of typing
    // or deleting.
    open_ = false;
    if (anchor == anchor_ && caret == caret_)
        return;
    anchor_ = anchor;
    caret_ = caret;
    if (listener_)
        listener_->selectionChanged();
}

void EditableText::change(std::size_t position, std::size_t count,
                          std::initializer_list<TextView> pieces)
{
    std::size_t inserted = 0;
    for (TextView piece : pieces)
        inserted += piece.size();
    if (listener_)
        listener_->textAboutToChange({position, count, inserted});
    buffer_.replace(position, count, pieces);
    // A removal can bring a CR and an LF together around the caret; it then
    // stands before the pair, never inside it.
    anchor_ = caret_ = fitted(position + inserted);
    if (listener_) {
        listener_->textChanged({position, count, inserted});
        listener_->selectionChanged();
    }
}

void EditableText::replace(std::size_t position, std::size_t count, TextView replacement,
                           EditKind kind)
{
    position = std::min(position, size());
    count = std::min(count, size() - position);
    if (count == 0 && replacement.empty())
        return;
    // A new edit drops the undone steps, which makes the last element the last step done. An edit
    // that does nothing has returned by now and keeps redo available.
    steps_.resize(done_);
    Step* last = steps_.empty() ? nullptr : &steps_.back();
    // Typing joins only without a removal and exactly at the end of the step: one at 5 with 2
    // units inserted takes the next at 7. Deleting joins on either side of the gap. With "c" of
    // "abcd" gone from 2, removing "b" at 1 makes held "bc", while removing "d" at 2 makes it
    // "cd".
    const bool merges =
        open_ && last && kind != EditKind::Other && last->kind == kind &&
        ((kind == EditKind::Typing && count == 0 &&
          position == last->position + last->insertedSize) ||
         (kind == EditKind::Deleting && replacement.empty() && last->insertedSize == 0 &&
          (position + count == last->position || position == last->position)));
    if (merges) {
        if (kind == EditKind::Deleting) {
            const TextView removed = TextView(text()).substr(position, count);
            if (position + count == last->position) {
                last->held.insert(0, removed);
                last->position = position;
            } else {
                last->held.append(removed);
            }
            last->removedSize += count;
        } else {
            last->insertedSize += replacement.size();
        }
    } else {
        // The removed text and the selection are saved before change() overwrites both.
        steps_.push_back({position, Text(TextView(text()).substr(position, count)), count,
                          replacement.size(), anchor_, caret_, kind});
        ++done_;
    }
    change(position, count, {replacement});
    open_ = kind != EditKind::Other;
}

void EditableText::append(std::initializer_list<TextView> pieces)
{
    std::size_t inserted = 0;
    for (TextView piece : pieces)
        inserted += piece.size();
    if (inserted == 0)
        return;
    steps_.resize(done_);
    steps_.push_back({size(), Text(), 0, inserted, anchor_, caret_, EditKind::Other});
    ++done_;
    change(size(), 0, pieces);
    open_ = false;
}

void EditableText::replaceSelection(TextView replacement, EditKind kind)
{
    replace(selectionStart(), selectionEnd() - selectionStart(), replacement, kind);
}

void EditableText::setText(TextView text)
{
    steps_.clear();
    done_ = 0;
    open_ = false;
    change(0, size(), {text});
}

void EditableText::undo()
{
    if (!canUndo())
        return;
    Step& step = steps_[--done_];
    // Copied out first, since change() takes it from the buffer and redo needs it.
    Text inserted(TextView(text()).substr(step.position, step.insertedSize));
    change(step.position, step.insertedSize, {step.held});
    step.held = std::move(inserted);
    open_ = false;
    // change() has put the caret after the restored text; this brings back the selection from
    // before the edit.
    setSelection(step.anchorBefore, step.caretBefore);
}

void EditableText::redo()
{
    if (!canRedo())
        return;
    Step& step = steps_[done_++];
    Text removed(TextView(text()).substr(step.position, step.removedSize));
    // The caret stays where change() puts it, after the text inserted again.
    change(step.position, step.removedSize, {step.held});
    step.held = std::move(removed);
    open_ = false;
}

void EditableText::revealCaret()
{
    if (listener_)
        listener_->caretRevealed();
}

} // namespace quill

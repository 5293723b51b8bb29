#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

namespace quill
{

// A sequence kept in one block with a gap at the place of the last edit, so
// that edits in one place cost what they insert or remove, not what follows
// them. Moving the gap costs the distance it moves. Container is a
// contiguous standard container (std::u16string, std::vector) whose size is
// the text plus the gap.
template <typename Container> class GapVector
{
public:
    using value_type = typename Container::value_type;

    std::size_t size() const { return items_.size() - gapLength_; }
    bool empty() const { return size() == 0; }

    value_type operator[](std::size_t index) const
    {
        return items_[index < gapStart_ ? index : index + gapLength_];
    }
    value_type& at(std::size_t index)
    {
        return items_[index < gapStart_ ? index : index + gapLength_];
    }

    // Makes room for count items at position, left uninitialised in value;
    // returns where they start, to be written.
    value_type* insertRoom(std::size_t position, std::size_t count)
    {
        if (count > gapLength_)
            grow(count);
        moveGap(position);
        value_type* room = items_.data() + gapStart_;
        gapStart_ += count;
        gapLength_ -= count;
        return room;
    }

    // Makes room for count more items without changing the sequence, so that
    // inserting them takes no memory: when memory runs out here, nothing
    // has changed.
    void reserve(std::size_t count)
    {
        if (count > gapLength_)
            grow(count);
    }

    void insert(std::size_t position, const value_type* from, std::size_t count)
    {
        std::copy_n(from, count, insertRoom(position, count));
    }

    // Inserts the pieces (each with data() and size()), one after another,
    // at position. Where the gap has no room for them, the sequence moves to
    // new memory that is written once: the items and the pieces are copied
    // to where they go, rather than the memory filled first and the pieces
    // copied over it. The pieces must not lie in this sequence.
    template <typename Pieces> void insertPieces(std::size_t position, const Pieces& pieces)
    {
        std::size_t count = 0;
        for (const auto& piece : pieces)
            count += piece.size();
        if (count > gapLength_) {
            growAround(position, count, pieces);
            return;
        }
        value_type* room = insertRoom(position, count);
        for (const auto& piece : pieces)
            room = std::copy_n(piece.data(), piece.size(), room);
    }

    // The sequence, then the count items of lead, then the items of more,
    // made in more's memory when its capacity holds them all: more's items
    // move up within it (a move in memory already in use costs far less than
    // filling new memory), the sequence and lead are copied in front of
    // them, and the sequence's own memory is given up. The gap is then empty
    // and stands at the end, where the capacity left over lets it grow in
    // place. False, changing nothing, when more has no such room.
    bool appendTaking(const value_type* lead, std::size_t count, Container&& more)
    {
        const std::size_t before = size();
        const std::size_t moved = more.size();
        const std::size_t total = before + count + moved;
        if (more.capacity() < total)
            return false;
        more.resize(total);
        std::copy_backward(more.begin(), more.begin() + static_cast<std::ptrdiff_t>(moved),
                           more.end());
        value_type* out = std::copy_n(items_.data(), gapStart_, more.data());
        out = std::copy(items_.data() + gapStart_ + gapLength_, items_.data() + items_.size(), out);
        std::copy_n(lead, count, out);
        items_ = std::move(more);
        gapStart_ = total;
        gapLength_ = 0;
        return true;
    }

    // Puts items in place of the sequence, in their own memory, and gives the
    // sequence back in its own.
    Container exchange(Container&& items)
    {
        whole();
        Container old = std::exchange(items_, std::move(items));
        gapStart_ = items_.size();
        gapLength_ = 0;
        return old;
    }

    // Takes the items from position to the end out in the sequence's own
    // memory, and copies the ones before it into memory of their own: for
    // taking a large end off a smaller start without copying the end.
    Container takeEnd(std::size_t position)
    {
        moveGap(size());
        items_.resize(gapStart_);
        gapLength_ = 0;
        // The copy first: when memory runs out there, nothing has changed.
        Container front(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(position));
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(position));
        Container end = std::exchange(items_, std::move(front));
        gapStart_ = items_.size();
        return end;
    }

    void erase(std::size_t position, std::size_t count)
    {
        if (count == 0)
            return;
        // The gap takes in the erased items from whichever side it is nearer.
        const auto distance = [this](std::size_t to) {
            return to > gapStart_ ? to - gapStart_ : gapStart_ - to;
        };
        if (distance(position + count) < distance(position)) {
            moveGap(position + count);
            gapStart_ = position;
        } else {
            moveGap(position);
        }
        gapLength_ += count;
    }

    void clear()
    {
        items_.clear();
        gapStart_ = 0;
        gapLength_ = 0;
    }

    // The items from position on, count of them, one after another in
    // memory: the gap moves out of their way, to whichever end is nearer.
    // Valid until the next change or the next call of this.
    const value_type* contiguous(std::size_t position, std::size_t count) const
    {
        if (position < gapStart_ && position + count > gapStart_) {
            if (gapStart_ - position < position + count - gapStart_)
                moveGap(position);
            else
                moveGap(position + count);
        }
        return items_.data() + (position < gapStart_ ? position : position + gapLength_);
    }

    // The same items as two runs, the one before the gap and the one after
    // it, without moving the gap; the second is empty when the gap stands
    // outside them. Valid until the next change.
    std::pair<std::span<const value_type>, std::span<const value_type>>
    runs(std::size_t position, std::size_t count) const
    {
        const value_type* data = items_.data();
        if (position + count <= gapStart_)
            return {{data + position, count}, {}};
        if (position >= gapStart_)
            return {{data + position + gapLength_, count}, {}};
        const std::size_t before = gapStart_ - position;
        return {{data + position, before}, {data + gapStart_ + gapLength_, count - before}};
    }

    // The whole sequence with no gap in it: the gap moves to the end and is
    // given up, its memory kept for the next edit.
    const Container& whole() const
    {
        moveGap(size());
        items_.resize(gapStart_);
        gapLength_ = 0;
        return items_;
    }

private:
    // Grows the gap to hold at least count more items; large sequences take
    // a gap of an eighth of their size, so that appending stays amortised.
    void grow(std::size_t count)
    {
        moveGap(size());
        const std::size_t length = size();
        const std::size_t gap = std::max({count, length / 8, std::size_t{1024}});
        items_.resize(length + gap);
        gapLength_ = gap;
    }

    // The gap grown as grow grows it, made at position and filled with the
    // pieces, in new memory.
    template <typename Pieces>
    void growAround(std::size_t position, std::size_t count, const Pieces& pieces)
    {
        const std::size_t length = size();
        const std::size_t gap = std::max({count, length / 8, std::size_t{1024}});
        Container grown;
        grown.reserve(length + gap);
        const auto add = [&grown](const value_type* from, std::size_t added) {
            if constexpr (requires { grown.append(from, added); })
                grown.append(from, added);
            else
                grown.insert(grown.end(), from, from + added);
        };
        const auto addItems = [&](std::size_t from, std::size_t to) {
            const auto [first, second] = runs(from, to - from);
            add(first.data(), first.size());
            add(second.data(), second.size());
        };
        addItems(0, position);
        for (const auto& piece : pieces)
            add(piece.data(), piece.size());
        grown.resize(grown.size() + gap - count);
        addItems(position, length);
        items_ = std::move(grown);
        gapStart_ = position + count;
        gapLength_ = gap - count;
    }

    void moveGap(std::size_t position) const
    {
        if (position == gapStart_)
            return;
        auto data = items_.begin();
        if (position < gapStart_)
            std::copy_backward(data + static_cast<std::ptrdiff_t>(position),
                               data + static_cast<std::ptrdiff_t>(gapStart_),
                               data + static_cast<std::ptrdiff_t>(gapStart_ + gapLength_));
        else
            std::copy(data + static_cast<std::ptrdiff_t>(gapStart_ + gapLength_),
                      data + static_cast<std::ptrdiff_t>(position + gapLength_),
                      data + static_cast<std::ptrdiff_t>(gapStart_));
        gapStart_ = position;
    }

    // Reading whole() or contiguous() moves the gap without changing the sequence.
    mutable Container items_;
    mutable std::size_t gapStart_ = 0;
    mutable std::size_t gapLength_ = 0;
};

} // namespace quill

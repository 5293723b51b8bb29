#include "core/text_buffer.h"

#include "core/line_breaks.h"

#include <algorithm>

namespace quill
{

std::size_t TextBuffer::lineNext(std::size_t line) const
{
    return line + 1 < starts_.size() ? starts_[line + 1] : text_.size();
}

std::size_t TextBuffer::lineEnd(std::size_t line) const
{
    const std::size_t next = lineNext(line);
    if (line + 1 == starts_.size())
        return next;
    return next - LineBreakBefore(text_, next);
}

std::size_t TextBuffer::lineOf(std::size_t position) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

void TextBuffer::replace(std::size_t position, std::size_t count,
                         std::initializer_list<TextView> pieces)
{
    std::size_t inserted = 0;
    for (TextView piece : pieces)
        inserted += piece.size();
    position = std::min(position, text_.size());
    count = std::min(count, text_.size() - position);
    const std::size_t oldEnd = position + count;
    if (oneLine_) {
        text_.replace(position, count, inserted, u'\0');
        for (TextView piece : pieces) {
            piece.copy(text_.data() + position, piece.size());
            position += piece.size();
        }
        return;
    }

    // Starts up to the edit stay. After it they are found again up to the
    // first start past the edit and the unit after it (an inserted CR can
    // pair with a following LF); the ones after that only move, in place.
    auto dropFrom = static_cast<std::size_t>(
        std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin());
    const auto keepFrom = static_cast<std::size_t>(
        std::upper_bound(starts_.begin() + static_cast<std::ptrdiff_t>(dropFrom), starts_.end(),
                         oldEnd + 1) -
        starts_.begin());

    // Room for the pieces in one step, then each copied into place.
    text_.replace(position, count, inserted, u'\0');
    std::size_t at = position;
    for (TextView piece : pieces) {
        piece.copy(text_.data() + at, piece.size());
        at += piece.size();
    }
    const std::ptrdiff_t delta =
        static_cast<std::ptrdiff_t>(inserted) - static_cast<std::ptrdiff_t>(count);
    for (std::size_t i = keepFrom; i < starts_.size(); ++i)
        starts_[i] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(starts_[i]) + delta);

    // A CR just before the edit may now pair with an LF at its start.
    std::size_t scan = (position > 0 && text_[position - 1] == u'\r') ? position - 1 : position;
    if (scan < position && starts_[dropFrom - 1] == position)
        --dropFrom;
    const bool last = keepFrom == starts_.size();
    const std::size_t bound = last ? text_.size() : starts_[keepFrom];
    std::vector<std::size_t> found;
    const char16_t* units = text_.data();
    while (scan < bound) {
        // Everything above CR is no line break; skip it in a tight loop.
        while (scan < bound && units[scan] > u'\r')
            ++scan;
        if (scan >= bound)
            break;
        const char16_t unit = units[scan++];
        if (unit == u'\r') {
            if (scan < text_.size() && text_[scan] == u'\n')
                ++scan;
        } else if (unit != u'\n') {
            continue;
        }
        if (scan < bound || last)
            found.push_back(scan);
    }
    // The found starts take the dropped ones' places; only a change in
    // their number moves the rest.
    const std::size_t dropped = keepFrom - dropFrom;
    const auto target = starts_.begin() + static_cast<std::ptrdiff_t>(dropFrom);
    const std::size_t same = std::min(dropped, found.size());
    std::copy_n(found.begin(), same, target);
    if (found.size() > dropped)
        starts_.insert(target + static_cast<std::ptrdiff_t>(same),
                       found.begin() + static_cast<std::ptrdiff_t>(same), found.end());
    else
        starts_.erase(target + static_cast<std::ptrdiff_t>(same),
                      target + static_cast<std::ptrdiff_t>(dropped));
}

} // namespace quill

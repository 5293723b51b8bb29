#include "core/text/text_buffer.h"

#include <algorithm>
#include <vector>

namespace quill
{

Text TextBuffer::substr(std::size_t position, std::size_t count) const
{
    return Text(view(position, count));
}

TextView TextBuffer::view(std::size_t position, std::size_t count) const
{
    position = std::min(position, size());
    count = std::min(count, size() - position);
    return {units_.contiguous(position, count), count};
}

std::size_t TextBuffer::lineNext(std::size_t line) const
{
    return line + 1 < lineCount() ? starts_[line + 1] : size();
}

std::size_t TextBuffer::lineEnd(std::size_t line) const
{
    const std::size_t next = lineNext(line);
    if (line + 1 == lineCount() || next == 0)
        return next;
    if (at(next - 1) == u'\n' && next >= 2 && at(next - 2) == u'\r')
        return next - 2;
    return next - 1;
}

TextBuffer::Lines TextBuffer::linesAround(std::size_t position, std::size_t count) const
{
    // Whether a line starts at a place depends on the unit there and the one
    // before it, so an edit can change starts only from its position to one
    // past its end: those are found again, and the ones after only move.
    if (oneLine_)
        return {0, 0};
    return {starts_.firstAfter(position - (position > 0)),
            starts_.firstAfter(position + count + 1)};
}

void TextBuffer::replace(std::size_t position, std::size_t count,
                         std::initializer_list<TextView> pieces)
{
    std::size_t inserted = 0;
    for (TextView piece : pieces)
        inserted += piece.size();
    position = std::min(position, size());
    count = std::min(count, size() - position);
    const Lines lines = linesAround(position, count);
    units_.erase(position, count);
    char16_t* room = units_.insertRoom(position, inserted);
    for (TextView piece : pieces)
        room = std::copy(piece.begin(), piece.end(), room);
    reindex(position, count, inserted, lines);
}

bool TextBuffer::appendTaking(TextView lead, Text&& more)
{
    const std::size_t position = size();
    const std::size_t inserted = lead.size() + more.size();
    const Lines lines = linesAround(position, 0);
    if (!units_.appendTaking(lead.data(), lead.size(), std::move(more)))
        return false;
    reindex(position, 0, inserted, lines);
    return true;
}

Text TextBuffer::takeEnd(std::size_t position)
{
    position = std::min(position, size());
    const std::size_t count = size() - position;
    const Lines lines = linesAround(position, count);
    Text end = units_.takeEnd(position);
    reindex(position, count, 0, lines);
    return end;
}

void TextBuffer::reindex(std::size_t position, std::size_t count, std::size_t inserted, Lines lines)
{
    if (oneLine_)
        return;
    const std::ptrdiff_t delta =
        static_cast<std::ptrdiff_t>(inserted) - static_cast<std::ptrdiff_t>(count);
    starts_.shiftAfter(lines.keepFrom - 1, delta);
    // The units from just before the edit to just after it, in one piece:
    // the gap stands right after the inserted units, so this moves it by
    // one or two units at most.
    std::vector<std::size_t> found;
    const std::size_t from = position > 0 ? position - 1 : 0;
    const std::size_t to = std::min(position + inserted + 2, size());
    const TextView units = view(from, to - from);
    const std::size_t last = std::min(position + inserted + 1, size());
    for (std::size_t at = std::max<std::size_t>(position, 1); at <= last; ++at) {
        // Everything above CR is no line break: skip it in a tight loop.
        while (at <= last && units[at - 1 - from] > u'\r')
            ++at;
        if (at > last)
            break;
        const char16_t before = units[at - 1 - from];
        if (before == u'\n' || (before == u'\r' && (at == size() || units[at - from] != u'\n')))
            found.push_back(at);
    }
    starts_.replace(lines.dropFrom, lines.keepFrom - lines.dropFrom, found);
}

} // namespace quill

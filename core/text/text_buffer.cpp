#include "core/text/text_buffer.h"

#include "core/text/split_work.h"

#include <algorithm>
#include <vector>

namespace quill
{

namespace
{

// An insert longer than this has its line breaks looked for on all cores.
constexpr std::size_t kScanPiece = std::size_t{1} << 22;

} // namespace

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

std::pair<TextView, TextView> TextBuffer::pieces(std::size_t position, std::size_t count) const
{
    position = std::min(position, size());
    count = std::min(count, size() - position);
    const auto [first, second] = units_.runs(position, count);
    return {{first.data(), first.size()}, {second.data(), second.size()}};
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
    units_.insertPieces(position, pieces);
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

TextBuffer TextBuffer::holding(Text&& text) const
{
    TextBuffer made;
    made.oneLine_ = oneLine_;
    made.units_.exchange(std::move(text));
    made.reindex(0, 0, made.size(), made.linesAround(0, 0));
    return made;
}

Text TextBuffer::release()
{
    starts_.reset();
    return units_.exchange(Text());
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
    const std::size_t from = position > 0 ? position - 1 : 0;
    const std::size_t to = std::min(position + inserted + 2, size());
    const TextView units = view(from, to - from);
    const std::size_t first = std::max<std::size_t>(position, 1);
    const std::size_t end = std::min(position + inserted + 1, size()) + 1;
    // The starts at positions [at, stop): after a LF, or after a CR that no
    // LF follows.
    const auto scan = [&](std::size_t at, std::size_t stop, std::vector<std::size_t>& found) {
        for (; at < stop; ++at) {
            // Everything above CR is no line break: skip it in a tight loop.
            while (at < stop && units[at - 1 - from] > u'\r')
                ++at;
            if (at == stop)
                break;
            const char16_t before = units[at - 1 - from];
            if (before == u'\n' || (before == u'\r' && (at == size() || units[at - from] != u'\n')))
                found.push_back(at);
        }
    };
    std::vector<std::size_t> found;
    if (end <= first + kScanPiece) {
        scan(first, end, found);
    } else {
        // A large insert, as a paste or a block of megabytes, is read in
        // pieces on all the cores, their starts then put together in order.
        std::vector<std::vector<std::size_t>> pieces(PieceCount(end - first, kScanPiece));
        InPieces(end - first, kScanPiece, [&](std::size_t i, std::size_t begin, std::size_t stop) {
            scan(first + begin, first + stop, pieces[i]);
        });
        std::size_t total = 0;
        for (const auto& piece : pieces)
            total += piece.size();
        found.reserve(total);
        for (const auto& piece : pieces)
            found.insert(found.end(), piece.begin(), piece.end());
    }
    starts_.replace(lines.dropFrom, lines.keepFrom - lines.dropFrom, found);
}

} // namespace quill

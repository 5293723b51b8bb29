#include "core/text/line_breaks.h"

#include "core/text/split_work.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quill
{

namespace
{

// A text longer than this is read for its line breaks on all the cores.
constexpr std::size_t kCountedInPieces = std::size_t{1} << 22;

bool IsIncomingBreak(char16_t unit)
{
    return unit == u'\r' || unit == u'\n' || unit == u'\u2029';
}

// The first unit from `from` on that is a CR, an LF or a paragraph
// separator; the text's size when none is. A block of units is tested
// without a branch for each, which the compiler makes vector compares, so
// the long runs between line breaks go fast.
std::size_t NextIncomingBreak(TextView text, std::size_t from)
{
    constexpr std::size_t kBlock = 32;
    while (from + kBlock <= text.size()) {
        bool any = false;
        for (std::size_t i = 0; i < kBlock; ++i) {
            const char16_t unit = text[from + i];
            any |= (unit == u'\r') | (unit == u'\n') | (unit == u'\u2029');
        }
        if (any)
            break;
        from += kBlock;
    }
    while (from < text.size() && !IsIncomingBreak(text[from]))
        ++from;
    return from;
}

// The length of the line break at `at`: 2 for CR LF, else 1.
std::size_t BreakLength(TextView text, std::size_t at)
{
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
}

// What the pairs of units starting at [begin, end) add when each line break
// becomes CR LF: one for a CR without its LF, for an LF without its CR and
// for a paragraph separator. One pass without a branch, which the compiler
// makes vector compares: a text that needs no change is found out at the
// speed of reading it.
std::size_t PairsAdded(TextView text, std::size_t begin, std::size_t end)
{
    const auto lone = [&text](std::size_t i) {
        const char16_t unit = text[i];
        const char16_t next = text[i + 1];
        return static_cast<unsigned>((unit == u'\r') & (next != u'\n')) +
               static_cast<unsigned>((next == u'\n') & (unit != u'\r')) +
               static_cast<unsigned>(unit == u'\u2029');
    };
    // Blocks of a fixed size, which the compiler makes vector compares.
    constexpr std::size_t kBlock = 64;
    std::size_t added = 0;
    std::size_t i = begin;
    for (; i + kBlock <= end; i += kBlock) {
        unsigned block = 0;
        for (std::size_t j = 0; j < kBlock; ++j)
            block += lone(i + j);
        added += block;
    }
    for (; i < end; ++i)
        added += lone(i);
    return added;
}

// What the ends of a text add that no pair counts: an LF at its start, and
// a CR or a paragraph separator at its end.
std::size_t EndsAdded(TextView text)
{
    return std::size_t{text.front() == u'\n'} + (text.back() == u'\r') + (text.back() == u'\u2029');
}

// How many units the text grows by when each line break becomes CR LF.
std::size_t UnitsAdded(TextView text)
{
    const std::size_t size = text.size();
    if (size == 0)
        return 0;
    // A paste of megabytes is read in pieces on all the cores, each piece
    // counting the pairs that start in it.
    if (size > kCountedInPieces) {
        std::vector<std::size_t> counts(PieceCount(size - 1, kCountedInPieces));
        InPieces(size - 1, kCountedInPieces,
                 [&](std::size_t i, std::size_t begin, std::size_t end) {
                     counts[i] = PairsAdded(text, begin, end);
                 });
        std::size_t added = EndsAdded(text);
        for (const std::size_t count : counts)
            added += count;
        return added;
    }
    return EndsAdded(text) + PairsAdded(text, 0, size - 1);
}

// Appends the text to out with each line break CR LF; the runs between
// breaks are copied whole.
void AppendWithCrLf(TextView text, Text& out)
{
    std::size_t from = 0;
    for (std::size_t at = NextIncomingBreak(text, 0); at < text.size();
         at = NextIncomingBreak(text, from)) {
        out.append(text.substr(from, at - from));
        out += kCrLf;
        from = at + BreakLength(text, at);
    }
    out.append(text.substr(from));
}

} // namespace

Text WithCrLfLineBreaks(TextView text)
{
    Text out;
    out.reserve(text.size() + UnitsAdded(text));
    AppendWithCrLf(text, out);
    return out;
}

TextView WithCrLfLineBreaks(TextView text, Text& made)
{
    const std::size_t added = UnitsAdded(text);
    if (added == 0)
        return text;
    made.clear();
    made.reserve(text.size() + added);
    AppendWithCrLf(text, made);
    return made;
}

Text WithLfLineBreaks(TextView text)
{
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A lone LF needs no case of its own, since the other branch copies it unchanged.
        if (unit == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u'\n';
        } else {
            out += unit;
        }
    }
    return out;
}

std::size_t LineBreakBefore(TextView text, std::size_t end)
{
    // A position past the text counts as having no break before it. In "a\r\n", end 3 gives 2, and
    // end 2, inside the pair, gives 0.
    if (end == 0 || end > text.size())
        return 0;
    const char16_t last = text[end - 1];
    if (last == u'\n')
        return (end >= 2 && text[end - 2] == u'\r') ? 2 : 1;
    // A CR followed by an LF is the first half of a pair, not a break of its own.
    if (last == u'\r')
        return (end < text.size() && text[end] == u'\n') ? 0 : 1;
    return 0;
}

} // namespace quill

#include "core/text/text_search.h"

#include "core/text/case_folding.h"

#include <algorithm>

namespace quill
{

namespace
{

constexpr std::size_t npos = TextView::npos;
// Units looked at together for the needle's first unit: a block the compiler
// compares in vector registers.
constexpr std::size_t kBlock = 32;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

template <std::size_t N> bool IsFirst(char16_t unit, const std::array<char16_t, 4>& firsts)
{
    unsigned hit = 0;
    for (std::size_t k = 0; k < N; ++k)
        hit |= unsigned{unit == firsts[k]};
    return hit != 0;
}

// Whether any of the kBlock units is one of the first N forms; written
// without an early way out, so that it compiles to vector compares.
template <std::size_t N> bool AnyFirst(const char16_t* units, const std::array<char16_t, 4>& firsts)
{
    unsigned hit = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
        for (std::size_t k = 0; k < N; ++k)
            hit |= unsigned{units[i] == firsts[k]};
    return hit != 0;
}

template <std::size_t N, typename Matches>
std::size_t ScanForward(const char16_t* units, std::size_t starts,
                        const std::array<char16_t, 4>& firsts, const Matches& matches)
{
    std::size_t at = 0;
    for (;;) {
        while (at + kBlock <= starts && !AnyFirst<N>(units + at, firsts))
            at += kBlock;
        const std::size_t stop = std::min(starts, at + kBlock);
        for (; at < stop; ++at)
            if (IsFirst<N>(units[at], firsts) && matches(units + at))
                return at;
        if (at >= starts)
            return npos;
    }
}

template <std::size_t N, typename Matches>
std::size_t ScanBackward(const char16_t* units, std::size_t starts,
                         const std::array<char16_t, 4>& firsts, const Matches& matches)
{
    std::size_t at = starts; // the candidates left are [0, at)
    for (;;) {
        while (at >= kBlock && !AnyFirst<N>(units + at - kBlock, firsts))
            at -= kBlock;
        const std::size_t stop = at >= kBlock ? at - kBlock : 0;
        while (at > stop) {
            --at;
            if (IsFirst<N>(units[at], firsts) && matches(units + at))
                return at;
        }
        if (at == 0)
            return npos;
    }
}

template <bool Forward, typename Matches>
std::size_t Scan(const char16_t* units, std::size_t starts, const std::array<char16_t, 4>& firsts,
                 std::size_t count, const Matches& matches)
{
    const auto scan = [&]<std::size_t N>() {
        if constexpr (Forward)
            return ScanForward<N>(units, starts, firsts, matches);
        else
            return ScanBackward<N>(units, starts, firsts, matches);
    };
    switch (count) {
    case 1:
        return scan.template operator()<1>();
    case 2:
        return scan.template operator()<2>();
    case 3:
        return scan.template operator()<3>();
    default:
        return scan.template operator()<4>();
    }
}

} // namespace

TextSearch::TextSearch(TextView needle, SearchOptions options, std::size_t from,
                       std::size_t textSize)
    : needle_(options.matchCase ? Text(needle) : FoldedText(needle)), options_(options)
{
    if (needle_.empty()) {
        result_.state = SearchState::NotFound;
        return;
    }
    const char16_t first = needle_.front();
    firsts_.fill(first);
    if (!options_.matchCase && !IsSurrogate(first)) {
        // Every unit that folds to the first one; no unit has more than three
        // others (the Greek iota, theta and the Cyrillic te).
        const std::array<char16_t, 0x10000>& folding = UnitFolding();
        firstCount_ = 0;
        for (std::size_t unit = 0; unit < folding.size() && firstCount_ < firsts_.size(); ++unit)
            if (folding[unit] == first)
                firsts_[firstCount_++] = static_cast<char16_t>(unit);
        std::fill(firsts_.begin() + static_cast<std::ptrdiff_t>(firstCount_), firsts_.end(),
                  firsts_.front());
    }
    const std::size_t limit = textSize >= needle_.size() ? textSize - needle_.size() + 1 : 0;
    const std::size_t split = std::min(from, limit);
    if (options_.backward)
        ranges_ = {Range{0, split}, Range{split, limit}};
    else
        ranges_ = {Range{split, limit}, Range{0, split}};
}

bool TextSearch::matchesAt(const char16_t* units) const
{
    const std::size_t length = needle_.size();
    if (options_.matchCase)
        return std::equal(needle_.begin() + 1, needle_.end(), units + 1);
    const std::array<char16_t, 0x10000>& folding = UnitFolding();
    for (std::size_t k = 1; k < length; ++k) {
        const char16_t unit = units[k];
        if (folding[unit] == needle_[k])
            continue;
        // A low surrogate folds with the high one before it.
        if (!IsLowSurrogate(unit) || !IsHighSurrogate(units[k - 1]))
            return false;
        const char32_t c = 0x10000 + ((char32_t{units[k - 1]} - 0xD800) << 10) + (unit - 0xDC00);
        if (static_cast<char16_t>(0xDC00 + ((FoldCase(c) - 0x10000) & 0x3FF)) != needle_[k])
            return false;
    }
    return true;
}

std::size_t TextSearch::firstMatch(const char16_t* units, std::size_t starts) const
{
    return Scan<true>(units, starts, firsts_, firstCount_,
                      [this](const char16_t* at) { return matchesAt(at); });
}

std::size_t TextSearch::lastMatch(const char16_t* units, std::size_t starts) const
{
    return Scan<false>(units, starts, firsts_, firstCount_,
                       [this](const char16_t* at) { return matchesAt(at); });
}

SearchResult TextSearch::step(const TextReader& text, std::size_t units)
{
    units = std::max<std::size_t>(units, 1);
    while (result_.state == SearchState::Searching && range_ < ranges_.size()) {
        Range& range = ranges_[range_];
        if (range.begin >= range.end) {
            ++range_;
            continue;
        }
        std::size_t count = std::min(units, range.end - range.begin);
        const std::size_t first = options_.backward ? range.end - count : range.begin;
        const TextView stretch = text.view(first, count + needle_.size() - 1);
        // Fewer units than asked for only when the text has changed.
        count = std::min(count, stretch.size() + 1 - std::min(stretch.size() + 1, needle_.size()));
        const std::size_t at = options_.backward ? lastMatch(stretch.data(), count)
                                                 : firstMatch(stretch.data(), count);
        if (at != npos) {
            result_ = {SearchState::Found, first + at, needle_.size(), range_ == 1};
            return result_;
        }
        if (options_.backward)
            range.end = first;
        else
            range.begin = first + std::max<std::size_t>(count, 1);
        if (range.begin >= range.end && ++range_ == ranges_.size())
            result_.state = SearchState::NotFound;
        return result_;
    }
    if (result_.state == SearchState::Searching)
        result_.state = SearchState::NotFound;
    return result_;
}

SearchResult TextSearch::run(const TextReader& text)
{
    while (result_.state == SearchState::Searching)
        step(text, std::size_t{1} << 24);
    return result_;
}

} // namespace quill

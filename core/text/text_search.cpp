#include "core/text/text_search.h"

#include "core/text/case_folding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quill
{

namespace
{

constexpr std::size_t npos = TextView::npos;
// Start positions looked at together: a block the compiler compares in
// vector registers.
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

// How often a unit comes in a pad of tool blocks, roughly, from 0 (seldom)
// up: the units of Chr chains most, then the letters and marks of the
// snippets' Text1.Text and InStr, other letters, other ASCII, the rest.
int Commonness(char16_t unit)
{
    constexpr std::u16string_view kChains = u" +()&ChHr0123456789ABCDEFabcdef\r\n";
    constexpr std::u16string_view kFrequent = u"tonisxTXNS=.,\"";
    if (kChains.find(unit) != std::u16string_view::npos)
        return 5;
    if (kFrequent.find(unit) != std::u16string_view::npos)
        return 4;
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'))
        return 3;
    return unit < 0x80 ? 2 : 1;
}

struct Forms {
    std::size_t offset;
    std::array<char16_t, 4> units;
};

// Whether units holds, at both offsets, one of their forms.
template <std::size_t N> bool IsCandidate(const char16_t* units, const Forms& a, const Forms& b)
{
    const char16_t x = units[a.offset];
    const char16_t y = units[b.offset];
    unsigned hitA = 0;
    unsigned hitB = 0;
    for (std::size_t k = 0; k < N; ++k) {
        hitA |= unsigned{x == a.units[k]};
        hitB |= unsigned{y == b.units[k]};
    }
    return (hitA & hitB) != 0;
}

// Eight units, compared all at once in a vector register (GCC's and
// Clang's vector extension: SSE2 on x86-64, NEON on ARM).
using Lanes = std::uint16_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(std::uint16_t);
static_assert(kBlock % kLanes == 0);

Lanes Load(const char16_t* units)
{
    Lanes lanes;
    std::memcpy(&lanes, units, sizeof lanes);
    return lanes;
}

template <std::size_t N> Lanes Hits(const char16_t* units, const Forms& forms)
{
    const Lanes lanes = Load(units);
    Lanes hits = lanes == forms.units[0];
    for (std::size_t k = 1; k < N; ++k)
        hits |= lanes == forms.units[k];
    return hits;
}

// Whether any of the kBlock starts from units is a candidate.
template <std::size_t N> bool AnyCandidate(const char16_t* units, const Forms& a, const Forms& b)
{
    Lanes hits{};
    for (std::size_t i = 0; i < kBlock; i += kLanes)
        hits |= Hits<N>(units + i + a.offset, a) & Hits<N>(units + i + b.offset, b);
    std::uint64_t words[sizeof(Lanes) / sizeof(std::uint64_t)];
    std::memcpy(words, &hits, sizeof hits);
    std::uint64_t any = 0;
    for (std::uint64_t word : words)
        any |= word;
    return any != 0;
}

// Where a scan ended: at a match, or else (match npos) having looked at the
// starts before stop going forward, or from stop on going backward.
struct ScanEnd {
    std::size_t match = npos;
    std::size_t stop = 0;
};

// The scans take a budget of units to compare at candidates, and stop at a
// block's end once it is spent, so that many near misses cannot make a step
// cost more than about twice its starts. They compare at least one
// candidate, so every scan gets on.
template <std::size_t N, typename Matches>
ScanEnd ScanForward(const char16_t* units, std::size_t starts, const Forms& a, const Forms& b,
                    const Matches& matches, std::size_t length, std::size_t budget)
{
    std::size_t at = 0;
    for (;;) {
        while (at + kBlock <= starts && !AnyCandidate<N>(units + at, a, b))
            at += kBlock;
        const std::size_t stop = std::min(starts, at + kBlock);
        for (; at < stop; ++at) {
            if (!IsCandidate<N>(units + at, a, b))
                continue;
            if (matches(units + at))
                return {at, at};
            budget -= std::min(budget, length);
        }
        if (at >= starts || budget == 0)
            return {npos, at};
    }
}

template <std::size_t N, typename Matches>
ScanEnd ScanBackward(const char16_t* units, std::size_t starts, const Forms& a, const Forms& b,
                     const Matches& matches, std::size_t length, std::size_t budget)
{
    std::size_t at = starts; // the starts left are [0, at)
    for (;;) {
        while (at >= kBlock && !AnyCandidate<N>(units + at - kBlock, a, b))
            at -= kBlock;
        const std::size_t stop = at >= kBlock ? at - kBlock : 0;
        while (at > stop) {
            --at;
            if (!IsCandidate<N>(units + at, a, b))
                continue;
            if (matches(units + at))
                return {at, at};
            budget -= std::min(budget, length);
        }
        if (at == 0 || budget == 0)
            return {npos, at};
    }
}

template <std::size_t N, typename Matches>
ScanEnd Scan(bool forward, const char16_t* units, std::size_t starts, const Forms& a,
             const Forms& b, const Matches& matches, std::size_t length, std::size_t budget)
{
    return forward ? ScanForward<N>(units, starts, a, b, matches, length, budget)
                   : ScanBackward<N>(units, starts, a, b, matches, length, budget);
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
    // The two least common units of the needle, the earlier first when alike.
    // Ignoring case, a low surrogate after the first unit folds with the high
    // one before it, so it serves as no probe; the first unit is compared as
    // it stands, the match being the needle's only.
    const auto usable = [&](std::size_t k) {
        return options_.matchCase || k == 0 || !IsLowSurrogate(needle_[k]);
    };
    std::array<std::size_t, 2> offsets{0, 0};
    for (std::size_t k = 1; k < needle_.size(); ++k) {
        if (!usable(k))
            continue;
        if (Commonness(needle_[k]) < Commonness(needle_[offsets[0]])) {
            offsets[1] = offsets[0];
            offsets[0] = k;
        } else if (offsets[1] == offsets[0] ||
                   Commonness(needle_[k]) < Commonness(needle_[offsets[1]])) {
            offsets[1] = k;
        }
    }
    const std::array<char16_t, 0x10000>& folding = UnitFolding();
    for (std::size_t p = 0; p < probes_.size(); ++p) {
        Probe& probe = probes_[p];
        probe.offset = offsets[p];
        const char16_t unit = needle_[probe.offset];
        probe.forms.fill(unit);
        // Every unit that folds to this one; none has more than three others
        // (the Greek iota and theta, the Cyrillic te). A surrogate folds only
        // with the other half of its pair, which the whole compare sees to.
        if (!options_.matchCase && !IsSurrogate(unit)) {
            probe.count = 0;
            for (std::size_t u = 0; u < folding.size() && probe.count < probe.forms.size(); ++u)
                if (folding[u] == unit)
                    probe.forms[probe.count++] = static_cast<char16_t>(u);
            std::fill(probe.forms.begin() + static_cast<std::ptrdiff_t>(probe.count),
                      probe.forms.end(), probe.forms.front());
        }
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
        return std::equal(needle_.begin(), needle_.end(), units);
    const std::array<char16_t, 0x10000>& folding = UnitFolding();
    for (std::size_t k = 0; k < length; ++k) {
        const char16_t unit = units[k];
        if (folding[unit] == needle_[k])
            continue;
        // A low surrogate folds with the high one before it.
        if (k == 0 || !IsLowSurrogate(unit) || !IsHighSurrogate(units[k - 1]))
            return false;
        const char32_t c = 0x10000 + ((char32_t{units[k - 1]} - 0xD800) << 10) + (unit - 0xDC00);
        if (static_cast<char16_t>(0xDC00 + ((FoldCase(c) - 0x10000) & 0x3FF)) != needle_[k])
            return false;
    }
    return true;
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

        const Forms a{probes_[0].offset, probes_[0].forms};
        const Forms b{probes_[1].offset, probes_[1].forms};
        const auto matches = [this](const char16_t* at) { return matchesAt(at); };
        const bool forward = !options_.backward;
        const std::size_t forms = std::max(probes_[0].count, probes_[1].count);
        const auto scan = [&]<std::size_t N>() {
            return Scan<N>(forward, stretch.data(), count, a, b, matches, needle_.size(), units);
        };
        const ScanEnd end = forms == 1   ? scan.template operator()<1>()
                            : forms == 2 ? scan.template operator()<2>()
                                         : scan.template operator()<4>();
        if (end.match != npos) {
            result_ = {SearchState::Found, first + end.match, needle_.size(), range_ == 1};
            return result_;
        }
        if (options_.backward)
            range.end = first + end.stop;
        else
            range.begin = first + std::max<std::size_t>(end.stop, 1);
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
        step(text, kSearchStepUnits * 4);
    return result_;
}

} // namespace quill

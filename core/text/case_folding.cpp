/*
 * Folds text for caseless matching from one sorted table of code point pairs. FoldCase searches
 * the table, while UnitFolding spreads its entries below 0x10000 into an array built on first use.
 * FoldedText looks single units up in that array and sends only surrogate pairs through the
 * search.
 */
#include "core/text/case_folding.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace quill
{

namespace
{

struct Folding {
    char32_t from;
    char32_t to;
};

// Sorted by code point; every code point not listed folds to itself.
constexpr Folding kFoldings[] = {
#include "core/text/case_folding.inc"
};

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

char32_t FoldCase(char32_t codePoint)
{
    // Finds the first entry not below codePoint, which may be a larger one or the end, hence both
    // tests that follow.
    const auto found =
        std::lower_bound(std::begin(kFoldings), std::end(kFoldings), codePoint,
                         [](const Folding& folding, char32_t c) { return folding.from < c; });
    return found != std::end(kFoldings) && found->from == codePoint ? found->to : codePoint;
}

const std::array<char16_t, 0x10000>& UnitFolding()
{
    // Built once, even when several threads make the first call together.
    static const std::unique_ptr<const std::array<char16_t, 0x10000>> table = [] {
        auto units = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::size_t unit = 0; unit < units->size(); ++unit)
            (*units)[unit] = static_cast<char16_t>(unit);
        for (const Folding& folding : kFoldings)
            if (folding.from < 0x10000)
                (*units)[folding.from] = static_cast<char16_t>(folding.to);
        return units;
    }();
    return *table;
}

Text FoldedText(TextView text)
{
    const std::array<char16_t, 0x10000>& units = UnitFolding();
    Text folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (IsHighSurrogate(folded[i]) && i + 1 < folded.size() && IsLowSurrogate(folded[i + 1])) {
            // D801 DC00 gives 0x10000 + 0x400 + 0 = U+10400, which folds to U+10428; f is then
            // 0x428, stored as D801 DC28.
            const char32_t c =
                0x10000 + ((char32_t{folded[i]} - 0xD800) << 10) + (folded[i + 1] - 0xDC00);
            const char32_t f = FoldCase(c) - 0x10000;
            folded[i] = static_cast<char16_t>(0xD800 + (f >> 10));
            folded[i + 1] = static_cast<char16_t>(0xDC00 + (f & 0x3FF));
            // The low half is already written, so the loop must pass it.
            ++i;
        } else {
            folded[i] = units[folded[i]];
        }
    }
    return folded;
}

} // namespace quill

/*
 * Runs TextSearch over whole texts and in steps, and compares the position and the wrap it reports
 * with a table written by hand and with a plain scan of the folded text. Found reduces a
 * SearchResult to an Expected, the form both comparisons use. The random test repeats one search
 * with several step sizes over a buffer that has a gap in it, and a reader that records the
 * largest stretch asked for shows how much a single step reads.
 */
#include "core/text/buffer_reader.h"
#include "core/text/case_folding.h"
#include "core/text/text_buffer.h"
#include "core/text/text_search.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace quill
{
namespace
{

constexpr std::size_t kNone = TextView::npos;

struct Expected {
    std::size_t position; // kNone: not found
    bool wrapped;
};

// Position and wrap count only for a search that found something; any other state becomes the same
// "none" value, so whatever the result still holds cannot fail a comparison.
Expected Found(const SearchResult& result)
{
    if (result.state != SearchState::Found)
        return {kNone, false};
    return {result.position, result.wrapped};
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.position == b.position && a.wrapped == b.wrapped;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Expected; without it a failure would print raw bytes.
void PrintTo(const Expected& e, std::ostream* out)
{
    *out << (e.position == kNone ? std::string("none") : std::to_string(e.position))
         << (e.wrapped ? " wrapped" : "");
}

TEST(TextSearch, FindsFromThePositionAndGoesRound)
{
    struct Case {
        const char* name;
        Text text;
        Text needle;
        SearchOptions options;
        std::size_t from;
        Expected expected;
    };
    const SearchOptions forward{};
    // The first member is matchCase, the second backward.
    const SearchOptions backward{false, true};
    const SearchOptions exact{true, false};
    const SearchOptions exactBackward{true, true};
    // The matches start at 0, with a capital, and at 19, in lower case. Forward accepts a start at
    // the given position, backward only one before it: from 19, forward gives 19 and backward
    // gives 0. With match case, "Needle" stands only at 0, so a backward search from 0 wraps and
    // comes back to 0.
    const Text pad = u"Needle in a pad of needles";
    const Case cases[] = {
        {"first at the start", pad, u"needle", forward, 0, {0, false}},
        {"next after the first", pad, u"needle", forward, 1, {19, false}},
        {"at the position itself", pad, u"needle", forward, 19, {19, false}},
        {"past the last goes round", pad, u"needle", forward, 20, {0, true}},
        {"from the end goes round", pad, u"needle", forward, pad.size(), {0, true}},
        {"from past the end", pad, u"needle", forward, pad.size() + 5, {0, true}},
        {"match case", pad, u"needle", exact, 0, {19, false}},
        {"match case goes round", pad, u"Needle", exact, 1, {0, true}},
        {"upper case needle", pad, u"NEEDLE", forward, 0, {0, false}},
        {"backward, the one before", pad, u"needle", backward, 19, {0, false}},
        {"backward, one starting before", pad, u"needle", backward, 20, {19, false}},
        {"backward goes round", pad, u"needle", backward, 0, {19, true}},
        {"backward match case goes round", pad, u"Needle", exactBackward, 0, {0, true}},
        {"backward from past the end", pad, u"NEEDLE", backward, 999, {19, false}},
        {"nowhere", pad, u"haystack", forward, 3, {kNone, false}},
        {"nowhere backward", pad, u"haystack", backward, 3, {kNone, false}},
        {"match case, nowhere", pad, u"NEEDLE", exact, 0, {kNone, false}},
        {"empty needle", pad, u"", forward, 0, {kNone, false}},
        {"longer than the text", u"abc", u"abcd", forward, 0, {kNone, false}},
        {"the whole text", u"abc", u"ABC", forward, 2, {0, true}},
        {"empty text", u"", u"a", forward, 0, {kNone, false}},
        {"overlapping", u"aaaa", u"aa", forward, 1, {1, false}},
        {"overlapping backward", u"aaaa", u"aa", backward, 2, {1, false}},
        {"at the very end", u"xxxxab", u"AB", forward, 0, {4, false}},
        {"across line breaks", u"a\r\nb\r\n\r\nc", u"\r\n\r\nC", forward, 0, {4, false}},
        // Simple case folding, as Qt's case-insensitive find.
        {"Kelvin sign", u"\u212A", u"k", forward, 0, {0, false}},
        {"long s", u"\u017F", u"S", forward, 0, {0, false}},
        {"final sigma", u"\u03C2", u"\u03A3", forward, 0, {0, false}},
        {"four thetas",
         u"\u03B8\u03D1\u03F4\u0398",
         u"\u0398\u0398\u0398\u0398",
         forward,
         0,
         {0, false}},
        {"sharp s is not ss", u"stra\u00DFe", u"STRASSE", forward, 0, {kNone, false}},
        {"capital sharp s", u"STRA\u1E9EE", u"stra\u00DFe", forward, 0, {0, false}},
        {"Cyrillic",
         u"\u041F\u0440\u0438\u0432\u0435\u0442",
         u"\u043F\u0420\u0418",
         forward,
         0,
         {0, false}},
        {"Deseret, beyond the 16-bit plane",
         u"x\U00010400\U00010401",
         u"\U00010428\U00010429",
         forward,
         0,
         {1, false}},
        {"Deseret, match case", u"x\U00010400", u"\U00010428", exact, 0, {kNone, false}},
        {"dotted capital I stays", u"\u0130", u"i", forward, 0, {kNone, false}},
        {"a needle's first half pair as it stands",
         u"x\U00010400",
         u"\xDC28",
         forward,
         0,
         {kNone, false}},
        {"a needle's first half pair, exact", u"x\U00010400", u"\xDC00", forward, 0, {2, false}},
    };
    for (const Case& c : cases) {
        TextSearch search(c.needle, c.options, c.from, c.text.size());
        EXPECT_EQ(Found(search.run(ViewReader(c.text))), c.expected) << c.name;
        if (c.expected.position != kNone) {
            // The length is in UTF-16 units and equals the needle's, because simple folding never
            // turns one letter into two: sharp s does not match "ss".
            EXPECT_EQ(search.result().length, c.needle.size()) << c.name;
        }
    }
}

// Every start, forward and backward, folded or exact, by a plain scan of
// the folded text: the reference the search must agree with.
Expected Reference(TextView text, TextView needle, SearchOptions options, std::size_t from)
{
    // Positions found in the folded copies are returned as positions in the text, which relies on
    // FoldedText keeping the number of units.
    const Text hay = options.matchCase ? Text(text) : FoldedText(text);
    const Text pin = options.matchCase ? Text(needle) : FoldedText(needle);
    std::vector<std::size_t> starts;
    // An empty needle would be found at every position, so it is left out and counts as not found.
    // Going on from at + 1 rather than past the match keeps overlapping ones: "aa" in "aaaa"
    // starts at 0, 1 and 2.
    if (!pin.empty())
        for (auto at = hay.find(pin); at != Text::npos; at = hay.find(pin, at + 1))
            starts.push_back(at);
    if (starts.empty())
        return {kNone, false};
    if (!options.backward) {
        // The first start at or after from, else the first of all as a wrapped match. With starts
        // 0 and 19, from 19 gives 19 and from 20 gives 0 wrapped.
        const auto after = std::lower_bound(starts.begin(), starts.end(), from);
        return after != starts.end() ? Expected{*after, false} : Expected{starts.front(), true};
    }
    // The same bound, but the start just before it is wanted, so a match exactly at from is passed
    // over. With starts 0 and 19, from 20 gives 19, and from 0 has nothing before it and gives 19
    // wrapped.
    const auto before = std::lower_bound(starts.begin(), starts.end(), from);
    return before != starts.begin() ? Expected{*(before - 1), false}
                                    : Expected{starts.back(), true};
}

// The surrogates are drawn singly, so they stand unpaired as well as in pairs; 0xD801 with 0xDC00
// or 0xDC28 makes the capital or the small form of one Deseret letter. With mostlyA, every third
// unit is sure to be an "a".
Text RandomText(std::mt19937& random, std::size_t size, bool mostlyA = true)
{
    // Mostly one letter in its forms, so that matches and near misses abound.
    static constexpr char16_t kUnits[] = {u'a',      u'A',   u'b',   u'B',  u'\u212A', u'k',
                                          u'K',      u' ',   u'\r',  u'\n', u'\u03C3', u'\u03C2',
                                          u'\u03A3', 0xD801, 0xDC00, 0xDC28};
    Text text;
    for (std::size_t i = 0; i < size; ++i)
        text += mostlyA && i % 3 == 0 ? u'a' : kUnits[random() % std::size(kUnits)];
    return text;
}

TEST(TextSearch, AgreesWithAPlainScanInEveryStepSize)
{
    // The fixed seed repeats the same rounds on each run, so the round number in a failure message
    // is enough to find the case again.
    std::mt19937 random(28);
    for (int round = 0; round < 2000; ++round) {
        const Text text = RandomText(random, random() % 300);
        Text needle = RandomText(random, 1 + random() % 4, round % 2 == 0);
        // More than 10 units keeps the modulus above zero and leaves room for the longest cut: the
        // start is at most size - 6 and the length at most 5.
        if (round % 4 == 0 && text.size() > 10) // a needle that is there
            needle = text.substr(random() % (text.size() - 5), 1 + random() % 5);
        // A first half pair is compared as it stands (above), which the
        // plain scan does not know.
        if (!needle.empty() && needle.front() >= 0xDC00 && needle.front() <= 0xDFFF)
            needle.front() = u'b';
        const SearchOptions options{random() % 2 == 0, random() % 2 == 0};
        // From runs up to size + 1, so starting at the end and just past it are both tried.
        const std::size_t from = random() % (text.size() + 2);
        const Expected expected = Reference(text, needle, options, from);

        // The text in a buffer with its gap somewhere in it.
        TextBuffer buffer;
        buffer.assign(text);
        // Putting in one unit and taking it out again leaves the text as it was but the gap at
        // this place, so matches may lie across it.
        const std::size_t gap = random() % (text.size() + 1);
        buffer.replace(gap, 0, u"x");
        buffer.replace(gap, 1, u"");
        // One unit is shorter than many of the needles, so a match has to be found across steps;
        // 1000 is longer than any text here, which is at most 299 units.
        for (std::size_t stepUnits : {1u, 7u, 31u, 32u, 33u, 65u, 1000u}) {
            TextSearch search(needle, options, from, text.size());
            SearchResult result;
            std::size_t steps = 0;
            // Only steps that end still searching are counted, not the one that settles the
            // result. The cap ends the loop if a search never finishes, and the checks below then
            // fail.
            do {
                result = search.step(BufferReader(buffer), stepUnits);
            } while (result.state == SearchState::Searching && ++steps < 10'000);
            EXPECT_EQ(Found(result), expected)
                << "round " << round << " step " << stepUnits << " "
                << ::testing::PrintToString(text) << " " << ::testing::PrintToString(needle)
                << " from " << from << (options.matchCase ? " exact" : "")
                << (options.backward ? " backward" : "");
            // Each step reads at most its share: the whole text takes this many.
            EXPECT_LE(steps, 2 * (text.size() / stepUnits + 2));
        }
    }
}

// A step reads its stretch and no more, so the time a step takes is bounded
// whatever the text's size.
class CountingReader final : public TextReader
{
public:
    explicit CountingReader(TextView text) : text_(text) {}
    std::size_t size() const override { return text_.size(); }
    TextView view(std::size_t position, std::size_t count) const override
    {
        // Records the count asked for, not the length of what comes back; the member is mutable
        // because view is const.
        largest = std::max(largest, count);
        return text_.view(position, count);
    }
    mutable std::size_t largest = 0;

private:
    ViewReader text_;
};

TEST(TextSearch, StepsReadBoundedStretches)
{
    const Text text = Text(3'000'000, u'a') + u"needle";
    CountingReader reader(text);
    TextSearch search(u"NEEDLE", {}, 10, text.size());
    std::size_t steps = 0;
    while (search.step(reader, 100'000).state == SearchState::Searching)
        ++steps;
    EXPECT_EQ(search.result().position, 3'000'000u);
    // Starting at 10 and trying 100,000 starts a step, 29 steps reach 2,900,010. The thirtieth
    // covers the match at 3,000,000 and is not counted, as it ends the loop.
    EXPECT_EQ(steps, 29u);
    // A match at the last start of a step needs the other 5 units of the 6-unit needle, so a view
    // may go that far past the step's share.
    EXPECT_LE(reader.largest, 100'000u + 5);
}

} // namespace
} // namespace quill

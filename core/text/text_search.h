#pragma once

#include "core/text/text_reader.h"

#include <array>
#include <cstddef>

namespace quill
{

struct SearchOptions {
    // Units compared exactly; otherwise compared after simple case folding
    // (core/text/case_folding.h), code point by code point, as Qt's
    // case-insensitive find does. (A needle that starts with the second half
    // of a surrogate pair has that unit compared as it stands.)
    bool matchCase = false;
    bool backward = false;
};

enum class SearchState {
    Searching, // not done yet: call step again
    Found,
    NotFound, // nowhere in the text, or an empty needle
};

struct SearchResult {
    SearchState state = SearchState::Searching;
    // The match, when found: it starts at position and has the needle's length.
    std::size_t position = 0;
    std::size_t length = 0;
    // The match lies past the end the search went towards, found after
    // going round to the other end.
    bool wrapped = false;
};

// How many start positions step looks at by default: about a millisecond of
// searching on a desktop machine, far less than a frame.
inline constexpr std::size_t kSearchStepUnits = std::size_t{1} << 20;

// One search for a needle in a text, from a position, going round past the
// end to the other end once. Forward, it finds the first match that starts
// at or after from, else the first one before it; backward, the last match
// that starts before from, else the last one at or after it. A match may
// overlap the place the search started from.
//
// The search runs in steps, each of which reads a bounded stretch, so that a
// search over a long text can be spread over several turns of an event loop;
// run does every step at once. The text must not change between the steps of
// one search: after a change, start a new one.
//
// The scan looks at many units at once for two of the needle's characters,
// the two least likely in a pad of tool blocks, in each form that folds
// alike, and compares the whole needle only where both are found.
class TextSearch final
{
public:
    TextSearch(TextView needle, SearchOptions options, std::size_t from, std::size_t textSize);

    // Looks at up to units more start positions.
    SearchResult step(const TextReader& text, std::size_t units = kSearchStepUnits);
    SearchResult run(const TextReader& text);

    const SearchResult& result() const { return result_; }

private:
    // Start positions [begin, end), looked at in the search's direction.
    struct Range {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    bool matchesAt(const char16_t* units) const;

    Text needle_; // folded unless matching case
    SearchOptions options_;
    // Two places in the needle, the units there least likely in a pad, and
    // the forms of each that fold alike, repeated to fill the arrays.
    struct Probe {
        std::size_t offset = 0;
        std::array<char16_t, 4> forms{};
        std::size_t count = 1;
    };
    std::array<Probe, 2> probes_{};
    std::array<Range, 2> ranges_{}; // before and after going round
    std::size_t range_ = 0;
    SearchResult result_;
};

} // namespace quill

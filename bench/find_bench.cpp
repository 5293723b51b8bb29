// Find in the pad against a plain std::search of the same UTF-16 text, over
// a 200 MB pad of tool blocks in which the needle is nowhere, so that every
// search reads the whole text. scripts/bench prints each as a ratio to
// std::search with the same needle, and how long one step of an incremental
// search holds the GUI thread.
#include "core/text/buffer_reader.h"
#include "core/text/text_buffer.h"
#include "core/text/text_search.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{

using namespace quill;

constexpr std::size_t kPadUnits = std::size_t{100} << 20; // 200 MB of UTF-16

// Needles the pad does not hold: a word whose first letter is common, one
// whose first character starts every link of a chain, and a single unit.
const TextView kNeedles[] = {u"Needle", u"Chr(&HZZ)", u"~"};

// Blocks as the tools append them, repeated to fill the pad.
const Text& Pad()
{
    static const Text pad = [] {
        Text blocks;
        blocks += u"\r\n\r\nHex To vb Code:\r\nChr(&H00)";
        for (int i = 0; i < 1000; ++i) {
            blocks += u" + Chr(&H";
            blocks += u"0123456789ABCDEF"[i % 16];
            blocks += u"0123456789ABCDEF"[(i * 7) % 16];
            blocks += u")";
        }
        blocks += u"\r\n\r\nOn Error Resume Next\r\nStringSt = \"<b>\"\r\n"
                  u"StringEn = \"</b>\"\r\nText1.Text = Mid(Text1.Text, InStr(1, Text1.Text, "
                  u"StringSt) + Len(StringSt))\r\n";
        blocks += u"\r\n\r\nText To vb Code:\r\nChr(33)";
        for (int i = 0; i < 500; ++i)
            blocks += u" + Chr(" + FromAscii(std::to_string(32 + i % 90)) + u")";
        blocks += u"\r\n\r\nCurrent Count:\r\n5\r\nHow: Len(Text1.Text)";
        Text text;
        text.reserve(kPadUnits);
        while (text.size() + blocks.size() <= kPadUnits)
            text += blocks;
        text.append(kPadUnits - text.size(), u' ');
        return text;
    }();
    return pad;
}

void StdSearch(benchmark::State& state)
{
    const Text& pad = Pad();
    const TextView needle = kNeedles[state.range(0)];
    for (auto _ : state) {
        auto found = std::search(pad.begin(), pad.end(), needle.begin(), needle.end());
        benchmark::DoNotOptimize(found);
    }
}

void Find(benchmark::State& state, const TextReader& reader, bool matchCase, bool backward = false)
{
    const TextView needle = kNeedles[state.range(0)];
    for (auto _ : state) {
        TextSearch search(needle, {matchCase, backward}, 0, reader.size());
        const SearchResult result = search.run(reader);
        benchmark::DoNotOptimize(result.position);
        if (result.state != SearchState::NotFound)
            state.SkipWithError("the needle is in the pad");
    }
}

void FindMatchCase(benchmark::State& state)
{
    Find(state, ViewReader(Pad()), true);
}

void FindIgnoreCase(benchmark::State& state)
{
    Find(state, ViewReader(Pad()), false);
}

void FindIgnoreCaseBackward(benchmark::State& state)
{
    Find(state, ViewReader(Pad()), false, true);
}

// The pad as it is held, in a gap buffer with its gap in the middle.
void FindIgnoreCaseInBuffer(benchmark::State& state)
{
    static TextBuffer buffer;
    if (buffer.size() == 0) {
        buffer.assign(Pad());
        buffer.replace(buffer.size() / 2, 0, u"x");
    }
    Find(state, BufferReader(buffer), false);
}

// One step of an incremental search, as the find field would run it between
// two frames.
void FindStep(benchmark::State& state)
{
    const ViewReader reader(Pad());
    const TextView needle = kNeedles[state.range(0)];
    for (auto _ : state) {
        TextSearch search(needle, {}, 0, reader.size());
        benchmark::DoNotOptimize(search.step(reader).state);
    }
}

BENCHMARK(StdSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FindMatchCase)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FindIgnoreCase)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FindIgnoreCaseBackward)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FindIgnoreCaseInBuffer)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FindStep)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(0.2);

} // namespace

BENCHMARK_MAIN();

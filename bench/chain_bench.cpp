// Throughput of the Chr chain builders and the tidy step. Each chain figure
// carries floor_ratio: its time over the bare cost of writing the same number
// of output units into a reserved string, measured in the same run.
#include "core/codepages/code_page_table.h"
#include "core/vb/chr_chain.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{

using namespace quill;
using Clock = std::chrono::steady_clock;

Text HexInput(std::size_t units)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    Text text(units, u'0');
    for (std::size_t i = 0; i < units; ++i)
        text[i] = kDigits[(i * 7 + i / 3) % 16];
    return text;
}

Text TextInput(std::size_t units)
{
    Text text(units, u'a');
    for (std::size_t i = 0; i < units; ++i)
        text[i] = static_cast<char16_t>(32 + (i * 13) % 224);
    return text;
}

// Seconds to write units output units into a reserved string in link-sized
// pieces: the memory-bandwidth floor of any builder. The string keeps its
// memory between runs as the builders' accumulator does; small sizes are
// repeated until the timing is steady, and the fastest batch counts.
double FloorSeconds(std::size_t units)
{
    static constexpr TextView kLink = u" + Chr(&H00)";
    const std::size_t repeats =
        std::max<std::size_t>(1, 4'000'000 / std::max<std::size_t>(units, 1));
    Text out;
    out.reserve(units);
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = Clock::now();
        for (std::size_t i = 0; i < repeats; ++i) {
            out.clear();
            while (out.size() + kLink.size() <= units)
                out += kLink;
            out.append(units - out.size(), u' ');
            benchmark::DoNotOptimize(out.data());
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (batch > 0) // the first batch only brings the memory in
            best = std::min(best, seconds / static_cast<double>(repeats));
    }
    return best;
}

// The accumulator is emptied and refilled as a window's HData is at every OK,
// keeping its memory from the OK before.
template <typename Build> void RunChain(benchmark::State& state, const Text& input, Build build)
{
    std::size_t out = 0;
    Text chain;
    build(input, chain);
    const auto start = Clock::now();
    for (auto _ : state) {
        chain.clear();
        build(input, chain);
        out = chain.size();
        benchmark::DoNotOptimize(chain.data());
    }
    const double perIteration = std::chrono::duration<double>(Clock::now() - start).count() /
                                static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size() * 2));
    state.counters["out_units"] = static_cast<double>(out);
    state.counters["floor_ratio"] = perIteration / FloorSeconds(out);
}

void HexChain(benchmark::State& state)
{
    RunChain(state, HexInput(static_cast<std::size_t>(state.range(0))),
             [](const Text& in, Text& chain) { HexChrChain(in, chain); });
}

void TextChain(benchmark::State& state)
{
    const CodePageTable codePage(1252);
    RunChain(state, TextInput(static_cast<std::size_t>(state.range(0))),
             [&codePage](const Text& in, Text& chain) { TextChrChain(in, chain, codePage); });
}

void TidyHex(benchmark::State& state)
{
    Text input = HexInput(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 2; i < input.size(); i += 3)
        input[i] = (i % 2) ? u' ' : u'-';
    for (auto _ : state) {
        Text tidy = RemoveAll(RemoveAll(RemoveAll(input, u" "), u"-"), kCrLf);
        benchmark::DoNotOptimize(tidy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size() * 2));
}

constexpr std::int64_t KB = 1024 / 2; // UTF-16 units in a kilobyte
constexpr std::int64_t MB = 1024 * KB;

BENCHMARK(HexChain)->Arg(KB)->Arg(MB)->Arg(10 * MB)->Arg(50 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(TextChain)->Arg(KB)->Arg(MB)->Arg(10 * MB)->Arg(50 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(TidyHex)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

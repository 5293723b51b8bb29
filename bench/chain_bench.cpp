// Throughput of the Chr chain builders and the tidy step, against the bare
// cost of writing the same number of output units into a reserved string.
#include "chr_chain.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace
{

using namespace quill;

class Latin1CodePage final : public AnsiCodePage
{
public:
    std::int16_t Code(char16_t c) const override
    {
        return c < 256 ? static_cast<std::int16_t>(c) : 63;
    }
    Text Decode(std::string_view) const override { return {}; }
};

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

void HexChain(benchmark::State& state)
{
    const Text input = HexInput(static_cast<std::size_t>(state.range(0)));
    std::size_t out = 0;
    for (auto _ : state) {
        Text chain;
        HexChrChain(input, chain);
        out = chain.size();
        benchmark::DoNotOptimize(chain.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size() * 2));
    state.counters["out_units"] = static_cast<double>(out);
}

void TextChain(benchmark::State& state)
{
    const Text input = TextInput(static_cast<std::size_t>(state.range(0)));
    const Latin1CodePage codePage;
    std::size_t out = 0;
    for (auto _ : state) {
        Text chain;
        TextChrChain(input, chain, codePage);
        out = chain.size();
        benchmark::DoNotOptimize(chain.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size() * 2));
    state.counters["out_units"] = static_cast<double>(out);
}

// The floor: the same number of output units as the hex chain, written into a
// reserved string in link-sized pieces.
void WriteFloor(benchmark::State& state)
{
    const std::size_t units = static_cast<std::size_t>(state.range(0));
    const std::size_t links = (units + 1) / 2;
    static constexpr TextView kLink = u" + Chr(&H00)";
    for (auto _ : state) {
        Text out;
        out.reserve(links * kLink.size());
        for (std::size_t i = 0; i < links; ++i)
            out += kLink;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * units * 2));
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

constexpr std::int64_t KB = 1024 / 2; // units of two bytes
constexpr std::int64_t MB = 1024 * KB;

BENCHMARK(WriteFloor)->Arg(KB)->Arg(MB)->Arg(10 * MB)->Arg(50 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(HexChain)->Arg(KB)->Arg(MB)->Arg(10 * MB)->Arg(50 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(TextChain)->Arg(KB)->Arg(MB)->Arg(10 * MB)->Arg(50 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(TidyHex)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Typing in the find field over a pad of 50 MB of 80-character lines: the
// key that turns a needle found on every line into one found nowhere, so
// its search goes through all of them, stopping at a near miss on each. It
// gives the longest turn of the event loop while the search runs (the key
// itself included), against a frame of 16.7 ms, and the whole search.
#include "bench/shown_program.h"
#include "ui/pad_view.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace
{

using namespace quill;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPadUnits = std::size_t{50} << 19; // 50 MB of UTF-16

Text ShortLines()
{
    Text line(u"StrA = InStr(StrB,Text1.Text, \">\") ' a line of pad text");
    line.resize(78, u'.');
    line += u"\r\n";
    Text text;
    text.reserve(kPadUnits + line.size());
    while (text.size() < kPadUnits)
        text += line;
    return text;
}

double Ms(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void FindFieldKey(benchmark::State& state)
{
    ShownProgram program;
    PadView& pad = *program.window.pad();
    pad.setText(ShortLines());
    pad.model().setCaret(0);
    QApplication::processEvents();
    QTest::keyClick(&program.window, Qt::Key_F, Qt::ControlModifier);
    auto* field = program.window.findChild<QLineEdit*>(QStringLiteral("Find"));
    auto* status = program.window.findChild<QLabel*>(QStringLiteral("FindStatus"));
    QTest::keyClicks(field, QStringLiteral("StrA = InStr(StrC"));
    double longest = 0;
    double whole = 0;
    for (auto _ : state) {
        // 1. Back to the needle found at the pad's start, outside the timing.
        state.PauseTiming();
        QTest::keyClick(field, Qt::Key_Backspace);
        QApplication::processEvents();
        status->clear();
        state.ResumeTiming();
        // 2. The key that makes it a needle found nowhere, then every turn
        // until its search ends, each timed.
        const auto started = Clock::now();
        QTest::keyClick(field, Qt::Key_C, Qt::ShiftModifier);
        double turn = Ms(Clock::now() - started);
        while (status->text().isEmpty()) {
            const auto before = Clock::now();
            QApplication::processEvents();
            turn = std::max(turn, Ms(Clock::now() - before));
        }
        longest = std::max(longest, turn);
        whole += Ms(Clock::now() - started);
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["search_ms"] = whole / static_cast<double>(state.iterations());
}

BENCHMARK(FindFieldKey)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return quill::RunWindowBenchmarks(argc, argv);
}

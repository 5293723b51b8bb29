// Typing in the pad through the real main window on the offscreen platform:
// one character typed, and one typed character undone and redone, at the
// start, in the middle and at the end of an empty pad, of a pad of short
// lines and of one long line, each to the model updated and to the window
// painted. scripts/bench prints the median of each as a ratio to the empty
// pad. QUILL_BENCH_PAD_ZOOM=n runs every case with the pad zoomed n points
// from its own size, as Ctrl+Plus n times does.
#include "bench/shown_program.h"
#include "core/vb/packet_coding.h"
#include "ui/pad_view.h"
#include "ui/program.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>
#include <vector>

namespace
{

using namespace quill;

constexpr std::int64_t KB = 512; // UTF-16 units in a kilobyte
constexpr std::int64_t MB = 1024 * KB;

enum Shape : std::int64_t { EmptyPad, ShortLines, OneLine };
enum Where : std::int64_t { Start, Middle, End };
enum Edit : std::int64_t { TypeChar, UndoRedo };

// 80-character lines: 78 characters and a CR LF.
Text ShortLinesOf(std::size_t units)
{
    Text line(u"StrA = InStr(StrB,Text1.Text, \">\") ' a line of pad text");
    line.resize(78, u'.');
    line += kCrLf;
    Text text;
    text.reserve(units + line.size());
    while (text.size() < units)
        text += line;
    text.resize(units);
    return text;
}

// The block a Hex To vb Code OK appends, its chain line of about this many units.
Text HexChainBlock(std::size_t units)
{
    // Each "4F " of the field becomes a 12-unit link.
    Text field;
    field.reserve(units / 4 + 3);
    while (field.size() < units / 4)
        field += u"4F ";
    return HexToVbCode(std::move(field)).block;
}

// Where the caret goes. A long line is the pad's last, after the blank line
// and the heading that its block brings.
std::size_t CaretFor(const PadView& pad, Shape shape, Where where)
{
    const TextBuffer& buffer = pad.model().buffer();
    const std::size_t start = shape == OneLine ? buffer.lineStart(buffer.lineCount() - 1) : 0;
    const std::size_t end = buffer.size();
    std::size_t middle = start + (end - start) / 2;
    // Never between a CR and its LF.
    if (middle > 0 && buffer.at(middle - 1) == u'\r')
        ++middle;
    return where == Start ? start : where == Middle ? middle : end;
}

// The pad zoomed as the environment asks, at its own size by default.
void ZoomAsAsked(PadView& pad)
{
    pad.zoom(qEnvironmentVariableIntValue("QUILL_BENCH_PAD_ZOOM"));
}

// range(0): shape, range(1): where, range(2): edit, range(3): painted or not.
void Typing(benchmark::State& state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const auto where = static_cast<Where>(state.range(1));
    const auto edit = static_cast<Edit>(state.range(2));
    const bool painted = state.range(3) != 0;
    ShownProgram program;
    PadView& pad = *program.window.pad();
    ZoomAsAsked(pad);
    if (shape == ShortLines)
        pad.setText(ShortLinesOf(static_cast<std::size_t>(50 * MB)));
    else if (shape == OneLine)
        pad.padModel().AppendBlock(HexChainBlock(static_cast<std::size_t>(50 * MB)));
    pad.setFocus();
    QApplication::processEvents();
    const std::size_t caret = CaretFor(pad, shape, where);
    // One key there first, outside the timing: it brings the buffer's gap to
    // the caret, which costs the distance it moves once (FirstKeyAfterJump
    // times that), and then every round types where the last one did.
    pad.model().setCaret(caret);
    QTest::keyClick(&pad, Qt::Key_X);
    pad.model().undo();
    QApplication::processEvents();
    std::vector<double> took;
    for (auto _ : state) {
        state.PauseTiming();
        pad.model().setCaret(caret);
        pad.model().closeUndoEntry();
        if (edit == UndoRedo)
            QTest::keyClick(&pad, Qt::Key_X);
        QApplication::processEvents();
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        if (edit == TypeChar) {
            QTest::keyClick(&pad, Qt::Key_X);
        } else {
            QTest::keySequence(&pad, QKeySequence::Undo);
            QTest::keySequence(&pad, QKeySequence::Redo);
        }
        // The paint the key asked for, as the event loop makes it next.
        if (painted)
            QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        took.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
                .count());
        state.PauseTiming();
        // Back to the text the next round starts from.
        pad.model().undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // The median key: what typing feels like, whatever a few keys that the
    // machine interrupted cost.
    std::nth_element(took.begin(), took.begin() + static_cast<std::ptrdiff_t>(took.size() / 2),
                     took.end());
    state.counters["median_us"] = took.empty() ? 0.0 : took[took.size() / 2];
}

void AllCases(benchmark::internal::Benchmark* bench)
{
    for (std::int64_t painted : {0, 1})
        for (std::int64_t edit : {TypeChar, UndoRedo})
            for (std::int64_t shape : {EmptyPad, ShortLines, OneLine})
                for (std::int64_t where : {Start, Middle, End})
                    bench->Args({shape, where, edit, painted});
}

BENCHMARK(Typing)->Apply(AllCases)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// A key typed, and painted, at the other end of 50 MB of 80-character lines
// from the last one: the gap moves across the whole text.
void FirstKeyAfterJump(benchmark::State& state)
{
    ShownProgram program;
    PadView& pad = *program.window.pad();
    ZoomAsAsked(pad);
    pad.setText(ShortLinesOf(static_cast<std::size_t>(50 * MB)));
    pad.setFocus();
    QApplication::processEvents();
    bool atStart = false;
    for (auto _ : state) {
        state.PauseTiming();
        atStart = !atStart;
        pad.model().setCaret(CaretFor(pad, ShortLines, atStart ? Start : End));
        pad.model().closeUndoEntry();
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(&pad, Qt::Key_X);
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

BENCHMARK(FirstKeyAfterJump)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return quill::RunWindowBenchmarks(argc, argv);
}

// The pad and the coding tools through the real main window on the offscreen
// platform: appending must cost what the block costs, however full the pad.
#include "bench/process_memory.h"
#include "bench/shown_program.h"
#include "core/codepages/code_page_table.h"
#include "core/vb/chr_chain.h"
#include "core/vb/packet_coding.h"
#include "core/vb/packet_tidy.h"
#include "ui/pad_view.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/tool_window.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <string>

namespace
{

using namespace quill;

// Snippet-like lines of about 60 characters, blocks of six lines.
Text PadContent(std::size_t units)
{
    static constexpr TextView kLine =
        u"StrA = InStr(StrB,Text1.Text, \">\") ' a line of pad text..";
    Text text;
    text.reserve(units + 64);
    while (text.size() < units) {
        text += kLine;
        text += kCrLf;
    }
    text.resize(units);
    return text;
}

void FillPad(PadView& pad, std::size_t units)
{
    pad.padModel().clear();
    if (units)
        pad.padModel().AppendBlock(PadContent(units));
    QApplication::processEvents();
}

constexpr std::int64_t KB = 512; // UTF-16 units in a kilobyte
constexpr std::int64_t MB = 1024 * KB;

// A 1 KB block appended to a pad already holding range(0) units, the caret
// rule and the repaint included.
void AppendToPad(benchmark::State& state)
{
    ShownProgram program;
    PadView& pad = *program.window.pad();
    FillPad(pad, static_cast<std::size_t>(state.range(0)));
    const Text block = PadContent(KB);
    for (auto _ : state) {
        pad.padModel().AppendBlock(block);
        QApplication::processEvents();
    }
}

// The field a user pastes into Hex To vb Code: hex pairs with spaces.
Text HexField(std::size_t units)
{
    Text field;
    field.reserve(units + 2);
    while (field.size() < units)
        field += u"4F ";
    return field;
}

// The blocks the two tools append for their fields.
Text HexBlock(const Text& field)
{
    return HexToVbCode(field).block;
}

Text TextBlock(const Text& field, const AnsiCodePage& codePage)
{
    return TextToVbCode(field, codePage).block;
}

// Appending a block to an empty pad, the baseline the tools are judged by.
void AppendBlockToEmptyPad(benchmark::State& state, const Text& block)
{
    ShownProgram program;
    PadView& pad = *program.window.pad();
    for (auto _ : state) {
        state.PauseTiming();
        FillPad(pad, 0);
        state.ResumeTiming();
        pad.padModel().AppendBlock(block);
        QApplication::processEvents();
    }
}

void AppendHexBlock(benchmark::State& state)
{
    AppendBlockToEmptyPad(state, HexBlock(HexField(static_cast<std::size_t>(state.range(0)))));
}

void AppendTextBlock(benchmark::State& state)
{
    CodePageTable codePage(1252);
    AppendBlockToEmptyPad(
        state, TextBlock(PadContent(static_cast<std::size_t>(state.range(0))), codePage));
}

// Presses the tool's button and waits for the press to end: a large field is
// worked beside the window, and its press ends once the block is in the pad
// and the button is back.
void PressAndWait(ToolWindow& window)
{
    QAbstractButton* button = window.button("Command1");
    button->click();
    while (!button->isEnabled())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

// The whole OK of a tool on a pasted field: tidy, write back, chain, append,
// repaint.
void ToolOk(benchmark::State& state, const char* menuItem, const Text& field)
{
    ShownProgram program;
    program.window.findChild<QAction*>(QLatin1String(menuItem))->trigger();
    ToolWindow* window = program.window.toolWindow(menuItem);
    for (auto _ : state) {
        state.PauseTiming();
        FillPad(*program.window.pad(), 0);
        window->setFieldText("Text1", field);
        QApplication::processEvents();
        state.ResumeTiming();
        PressAndWait(*window);
    }
}

void HexToVbCodeOk(benchmark::State& state)
{
    ToolOk(state, "mnuhxtovbcode", HexField(static_cast<std::size_t>(state.range(0))));
}

void TextToVbCodeOk(benchmark::State& state)
{
    ToolOk(state, "mnutxrtovc", PadContent(static_cast<std::size_t>(state.range(0))));
}

using bench::ResetPeak;
using bench::Resident;
using bench::StatusBytes;

// One line of range(0) units: a chain line as a tool appends it.
Text LongLine(std::size_t units)
{
    Text line;
    line.reserve(units + 16);
    while (line.size() < units)
        line += u" + Chr(&H4F)";
    line.resize(units);
    return line;
}

// A 1 KB block appended to a pad that holds one long line.
void AppendToPadWithLongLine(benchmark::State& state)
{
    ShownProgram program;
    PadView& pad = *program.window.pad();
    pad.padModel().clear();
    pad.padModel().AppendBlock(LongLine(static_cast<std::size_t>(state.range(0))));
    QApplication::processEvents();
    const Text block = PadContent(KB);
    for (auto _ : state) {
        pad.padModel().AppendBlock(block);
        QApplication::processEvents();
    }
}

// The same steps as a Hex To vb Code OK, on plain strings: the three
// removals, the chain, the block, and appending it to a pad text that keeps
// its memory from one run to the next, as the pad does.
void HexPlainSteps(benchmark::State& state)
{
    const Text field = HexField(static_cast<std::size_t>(state.range(0)));
    Text chain;
    Text pad;
    for (auto _ : state) {
        pad.clear();
        Text tidied = Tidy(field, kHexTidyRemovals);
        chain.clear();
        HexChrChain(tidied, chain);
        const Text block = ChainBlock(u"Hex To vb Code:", std::move(chain));
        pad += kCrLf;
        pad += kCrLf;
        pad += block;
        benchmark::DoNotOptimize(pad.data());
    }
}

// The OK of Hex To vb Code, click to painted window, with the peak memory
// it takes over what the program held before, against the pad's final text.
// Each OK runs in a fresh program, so no earlier OK has left its chain or
// its pad behind to be reused.
void HexOkPeak(benchmark::State& state)
{
    const Text field = HexField(static_cast<std::size_t>(state.range(0)));
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ShownProgram program;
            program.window.findChild<QAction*>(QLatin1String("mnuhxtovbcode"))->trigger();
            ToolWindow* window = program.window.toolWindow("mnuhxtovbcode");
            window->setFieldText("Text1", field);
            QApplication::processEvents();
            const double before = Resident();
            ResetPeak();
            state.ResumeTiming();
            PressAndWait(*window);
            state.PauseTiming();
            const double peak = StatusBytes("VmHWM:") - before;
            ratio = std::max(
                ratio, peak / (2.0 * static_cast<double>(program.window.pad()->text().size())));
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["ratio"] = ratio;
}

// First paint of a single line of range(0) units: the pad against a
// QPlainTextEdit of the same size and font.
template <bool Stock> void FirstPaintOfLine(benchmark::State& state)
{
    ShownProgram program;
    const Text line = LongLine(static_cast<std::size_t>(state.range(0)));
    const QString shown = ToQString(line);
    PadView& pad = *program.window.pad();
    for (auto _ : state) {
        if constexpr (Stock) {
            state.PauseTiming();
            auto edit = std::make_unique<QPlainTextEdit>(pad.parentWidget());
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
            edit->setFont(pad.font());
            edit->setGeometry(pad.geometry());
            edit->show();
            QApplication::processEvents();
            state.ResumeTiming();
            edit->setPlainText(shown);
            edit->viewport()->repaint();
            state.PauseTiming();
            edit.reset();
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            pad.padModel().clear();
            QApplication::processEvents();
            state.ResumeTiming();
            pad.setText(line);
            pad.viewport()->repaint();
        }
    }
}

// A repaint of the whole pad, and the repaint of a caret blink, with a line
// of range(0) units in view and the caret at its end.
template <bool Blink> void RepaintWithLine(benchmark::State& state)
{
    ShownProgram program;
    PadView& pad = *program.window.pad();
    pad.padModel().clear();
    pad.padModel().AppendBlock(LongLine(static_cast<std::size_t>(state.range(0))));
    pad.setFocus();
    QApplication::processEvents();
    const QRect area = Blink ? pad.caretRect().adjusted(-1, 0, 1, 0) : pad.viewport()->rect();
    for (auto _ : state)
        pad.viewport()->repaint(area);
}

// Memory the pad keeps for range(0) units of text, in a line (arg 1 = 1) or in
// lines of 60, against the text's own UTF-16 size.
void MemoryKept(benchmark::State& state)
{
    ShownProgram program;
    PadView& pad = *program.window.pad();
    const auto units = static_cast<std::size_t>(state.range(0));
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pad.padModel().clear();
        pad.model().closeUndoEntry();
        pad.setText(u"");
        QApplication::processEvents();
        const double before = Resident();
        {
            const Text text = state.range(1) ? LongLine(units) : PadContent(units);
            state.ResumeTiming();
            pad.setText(text);
            pad.viewport()->repaint();
            state.PauseTiming();
        }
        ratio = (Resident() - before) / (2.0 * static_cast<double>(units));
        state.ResumeTiming();
    }
    state.counters["ratio"] = ratio;
}

BENCHMARK(AppendToPad)->Arg(0)->Arg(MB)->Arg(10 * MB)->Arg(50 * MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendHexBlock)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HexToVbCodeOk)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AppendTextBlock)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TextToVbCodeOk)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AppendToPadWithLongLine)->Arg(12 * MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(HexPlainSteps)->Arg(4 * MB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(HexToVbCodeOk)->Arg(4 * MB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(HexOkPeak)->Arg(4 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FirstPaintOfLine<false>)
    ->Name("FirstPaintPad")
    ->Arg(12 * MB)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(FirstPaintOfLine<true>)
    ->Name("FirstPaintStock")
    ->Arg(12 * MB)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(RepaintWithLine<false>)
    ->Name("Repaint")
    ->Arg(KB)
    ->Arg(50 * MB)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintWithLine<true>)
    ->Name("Blink")
    ->Arg(KB)
    ->Arg(50 * MB)
    ->Unit(benchmark::kMicrosecond);
// One character typed in the middle of a pad holding one long line, the
// repaint included: it costs what the edit touches, not the line.
void TypeInLongLine(benchmark::State& state)
{
    ShownProgram shown;
    PadView& pad = *shown.window.pad();
    pad.setFocus();
    pad.padModel().AppendBlock(Text(static_cast<std::size_t>(state.range(0)), u'x'));
    pad.model().setCaret(pad.model().size() / 2);
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&pad, &press);
        pad.viewport()->repaint();
    }
}
BENCHMARK(TypeInLongLine)->Arg(10 * MB)->Unit(benchmark::kMicrosecond)->Iterations(200);

BENCHMARK(MemoryKept)
    ->Args({50 * MB, 0})
    ->Args({12 * MB, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return quill::RunWindowBenchmarks(argc, argv);
}

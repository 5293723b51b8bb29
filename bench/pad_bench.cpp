// The pad and the coding tools through the real main window on the offscreen
// platform: appending must cost what the block costs, however full the pad.
#include "chr_chain.h"
#include "code_page_table.h"
#include "main_window.h"
#include "pad_view.h"
#include "platform/colour_dialog.h"
#include "platform/ini_file_settings_store.h"
#include "platform/locale_code_page.h"
#include "platform/time_text.h"
#include "qt_text.h"
#include "tool_window.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{

using namespace quill;

struct Program {
    QTemporaryDir config;
    IniFileSettingsStore settings{config.path()};
    LocaleTimeText clock;
    CodePageTable codePage{1252};
    QtColourDialogFactory dialogs;
    MainWindow window{Services{settings, clock, codePage, u'.', dialogs}};

    Program()
    {
        window.show();
        QApplication::processEvents();
    }
};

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
    pad.Clear();
    if (units)
        pad.AppendBlock(PadContent(units));
    QApplication::processEvents();
}

constexpr std::int64_t KB = 512; // UTF-16 units in a kilobyte
constexpr std::int64_t MB = 1024 * KB;

// A 1 KB block appended to a pad already holding range(0) units, the caret
// rule and the repaint included.
void AppendToPad(benchmark::State& state)
{
    Program program;
    PadView& pad = *program.window.pad();
    FillPad(pad, static_cast<std::size_t>(state.range(0)));
    const Text block = PadContent(KB);
    for (auto _ : state) {
        pad.AppendBlock(block);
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
    Text chain;
    HexChrChain(RemoveAll(RemoveAll(RemoveAll(field, u" "), u"-"), kCrLf), chain);
    return ChainBlock(u"Hex To vb Code:", chain);
}

Text TextBlock(const Text& field, const AnsiCodePage& codePage)
{
    Text chain;
    TextChrChain(RemoveAll(field, kCrLf), chain, codePage);
    return ChainBlock(u"Text To vb Code:", chain);
}

// Appending a block to an empty pad, the baseline the tools are judged by.
void AppendBlockToEmptyPad(benchmark::State& state, const Text& block)
{
    Program program;
    PadView& pad = *program.window.pad();
    for (auto _ : state) {
        state.PauseTiming();
        FillPad(pad, 0);
        state.ResumeTiming();
        pad.AppendBlock(block);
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

// The whole OK of a tool on a pasted field: tidy, write back, chain, append,
// repaint.
void ToolOk(benchmark::State& state, const char* menuItem, Tool tool, const Text& field)
{
    Program program;
    program.window.findChild<QAction*>(QLatin1String(menuItem))->trigger();
    ToolWindow* window = program.window.toolWindow(tool);
    for (auto _ : state) {
        state.PauseTiming();
        FillPad(*program.window.pad(), 0);
        window->setFieldText("Text1", field);
        QApplication::processEvents();
        state.ResumeTiming();
        window->button("Command1")->click();
        QApplication::processEvents();
    }
}

void HexToVbCodeOk(benchmark::State& state)
{
    ToolOk(state, "mnuhxtovbcode", Tool::HexToVbCode,
           HexField(static_cast<std::size_t>(state.range(0))));
}

void TextToVbCodeOk(benchmark::State& state)
{
    ToolOk(state, "mnutxrtovc", Tool::TextToVbCode,
           PadContent(static_cast<std::size_t>(state.range(0))));
}

BENCHMARK(AppendToPad)->Arg(0)->Arg(MB)->Arg(10 * MB)->Arg(50 * MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendHexBlock)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HexToVbCodeOk)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AppendTextBlock)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TextToVbCodeOk)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

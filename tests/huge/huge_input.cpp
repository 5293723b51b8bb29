// Pastes a large text into each multi-line field and into [String Before],
// presses OK through the real windows, checks that the pad holds exactly the
// expected block, and prints how long each took and the peak memory:
// huge_input MB [MB...]. With line-edit first (huge_input line-edit MB), it
// pastes MB into the single-line field of Get Count through the clipboard
// instead, and prints the time and peak of that paste. With all-windows
// (huge_input all-windows) it opens every tool window and prints how many
// text boxes the program then shows, how many advance tables they measure
// with and the memory opening them took.
#include "core/vb/escape_quotes.h"
#include "core/vb/packet_coding.h"
#include "core/vb/parse_snippets.h"
#include "ui/main_menu.h"
#include "ui/pad_view.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/text_view/text_box.h"
#include "ui/tool_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>

using namespace quill;

namespace
{

struct Case {
    const char* name;
    const char* menuItem;
    const char* field;
    const char* button;
    std::function<Text(std::size_t)> paste;
    std::function<Text(const Text&)> expected;
};

Text Repeat(TextView piece, std::size_t units)
{
    Text text;
    text.reserve(units + piece.size());
    while (text.size() < units)
        text += piece;
    text.resize(units);
    return text;
}

// A figure of this process's memory from /proc/self/status, in MB.
double StatusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}

// Peak resident memory of this process so far, in MB; reset by ResetPeak.
double PeakMegabytes()
{
    return StatusMegabytes("VmHWM:");
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

int PasteIntoSingleLineBox(MainWindow& window, std::size_t megabytes)
{
    window.findChild<QAction*>(QStringLiteral("mnugetcount"))->trigger();
    ToolWindow* tool = window.toolWindow("mnugetcount");
    QWidget* field = tool->control("Text1");
    const Text paste = Repeat(u"4F 0a-7E ", megabytes * 1024 * 1024 / 2);
    QGuiApplication::clipboard()->setText(ToQString(paste));
    field->setFocus();
    QTest::keySequence(field, QKeySequence::SelectAll);
    QApplication::processEvents();
    ResetPeak();
    const double before = PeakMegabytes();
    QElapsedTimer timer;
    timer.start();
    QTest::keySequence(field, QKeySequence::Paste);
    field->repaint();
    QApplication::processEvents();
    const qint64 pasted = timer.elapsed();
    const bool exact = tool->fieldText("Text1") == paste;
    std::printf("%s %4zu MB paste: %7.2f s, peak %.0f MB over %.0f MB, %s\n",
                field->metaObject()->className(), megabytes, static_cast<double>(pasted) / 1000.0,
                PeakMegabytes() - before, before, exact ? "exact" : "WRONG");
    return exact ? 0 : 1;
}

// Every tool window open at once, as a user may keep them.
int OpenEveryToolWindow(Program& program)
{
    MainWindow& window = program.window();
    QApplication::processEvents();
    const double before = StatusMegabytes("VmRSS:");
    for (const MenuEntry& entry : MainMenuEntries())
        if (entry.command == MenuCommand::ShowTool)
            window.findChild<QAction*>(QLatin1String(entry.name))->trigger();
    QApplication::processEvents();
    qsizetype boxes = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        boxes += top->findChildren<TextBox*>().size();
    std::printf("%lld text boxes shown, %zu advance tables; opening the tool windows took %.1f MB "
                "resident over %.1f MB\n",
                static_cast<long long>(boxes), program.services().advances.inUse(),
                StatusMegabytes("VmRSS:") - before, before);
    return boxes > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir config;
    Program program({config.path(), QLocale(QLocale::English, QLocale::UnitedStates)});
    MainWindow& window = program.window();
    window.show();
    const AnsiCodePage& codePage = program.services().codePage;

    const Case cases[] = {
        {"Hex To vb Code", "mnuhxtovbcode", "Text1", "Command1",
         [](std::size_t units) { return Repeat(u"4F 0a-7E\r\n", units); },
         [](const Text& field) { return HexToVbCode(field).block; }},
        {"Text To vb Code", "mnutxrtovc", "Text1", "Command1",
         [](std::size_t units) { return Repeat(u"Packet \"data\" line\r\n", units); },
         [&codePage](const Text& field) { return TextToVbCode(field, codePage).block; }},
        {"String Before", "straf", "Text2", "Command1",
         [](std::size_t units) { return Repeat(u"marker \"quoted\" ", units); },
         [](const Text& field) {
             return StringBeforeSnippet(u"Text1.Text", EscapeQuotes(field), u"Text2.Text");
         }},
    };

    if (argc == 2 && std::strcmp(argv[1], "all-windows") == 0)
        return OpenEveryToolWindow(program);
    if (argc == 3 && std::strcmp(argv[1], "line-edit") == 0)
        return PasteIntoSingleLineBox(window, std::strtoul(argv[2], nullptr, 10));

    int status = 0;
    for (int arg = 1; arg < argc; ++arg) {
        const std::size_t megabytes = std::strtoul(argv[arg], nullptr, 10);
        const std::size_t units = megabytes * 1024 * 1024 / 2;
        for (const Case& c : cases) {
            window.pad()->padModel().clear();
            window.findChild<QAction*>(QLatin1String(c.menuItem))->trigger();
            ToolWindow* tool = window.toolWindow(c.menuItem);
            const Text paste = c.paste(units);
            const Text expected = c.expected(paste);
            QApplication::processEvents();
            ResetPeak();
            QElapsedTimer timer;
            timer.start();
            tool->setFieldText(c.field, paste);
            QApplication::processEvents();
            const qint64 pasted = timer.restart();
            // The longest the event loop stands still from the press on, as a
            // timer of 10 ms sees it: the title clock stops as long.
            qint64 longestStop = 0;
            QElapsedTimer sinceTick;
            QTimer ticks;
            QObject::connect(&ticks, &QTimer::timeout,
                             [&] { longestStop = std::max(longestStop, sinceTick.restart()); });
            ticks.start(10);
            sinceTick.start();
            tool->button(c.button)->click();
            // A large field's work runs beside the window until the button is back.
            (void)QTest::qWaitFor([&] { return tool->button(c.button)->isEnabled(); }, 600000);
            QApplication::processEvents();
            longestStop = std::max(longestStop, sinceTick.elapsed());
            ticks.stop();
            const qint64 ok = timer.elapsed();
            const bool exact = window.pad()->text() == u"\r\n\r\n" + expected;
            std::printf("%-16s %4zu MB: paste %7.2f s, OK %7.2f s (the window stood still for "
                        "%5.2f s at most), peak %6.0f MB, block of %zu units %s\n",
                        c.name, megabytes, static_cast<double>(pasted) / 1000.0,
                        static_cast<double>(ok) / 1000.0, static_cast<double>(longestStop) / 1000.0,
                        PeakMegabytes(), expected.size(), exact ? "exact" : "WRONG");
            std::fflush(stdout);
            status |= exact ? 0 : 1;
            tool->close();
            QApplication::processEvents();
        }
    }
    return status;
}

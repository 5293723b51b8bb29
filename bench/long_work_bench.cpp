// How long the window stops answering, and how much memory it takes, for
// the two longest jobs a user gives it: the OK of Hex To vb Code on a field of
// hex, and a paste of a large text into the pad.
//
// The real main window runs on the offscreen platform. While a job runs, a
// fine timer measures the event loop's longest gap and the title clock's own
// ticks are timed; the job counts as done once its text is in the pad,
// whether the OK finishes inside its click or later from the event loop.
// Peak memory is the resident high-water mark over what the program held just
// before the job.
//
// Usage: long_work_bench [--hex MB] [--paste MB] [--held-clipboard]
// [--field-paste MB] (defaults 100, 200 and 200; 0 skips). MB counts millions of characters, as in
// a file of that size. --held-clipboard pastes what the clipboard holds
// already, at least MB of it, instead of setting it: with
// QT_QPA_PLATFORM=xcb and another program owning the clipboard, the paste
// then includes Qt's transfer of it.
#include "bench/process_memory.h"
#include "bench/shown_program.h"
#include "ui/pad_view.h"
#include "ui/text_view/text_box.h"
#include "ui/tool_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

namespace
{

using namespace quill;

using bench::ResetPeak;
using bench::Resident;
using bench::StatusBytes;

constexpr double kMillion = 1e6;

// What a user pastes into Hex To vb Code: hex pairs with spaces.
Text HexField(std::size_t units)
{
    Text field;
    field.reserve(units + 3);
    while (field.size() < units)
        field += u"4F ";
    field.resize(units);
    return field;
}

// Lines of about 80 characters, as a pasted source file has.
QString PasteText(qsizetype units)
{
    const QString line =
        QStringLiteral("    StrA = Mid(StrB, InStr(StrB, \"<\") + 1, 20) ' a line of pasted text");
    QString text = line + QStringLiteral("\r\n");
    text = text.repeated(units / text.size() + 1);
    text.truncate(units);
    return text;
}

struct Figures {
    double clockGap = 0;  // longest time between two ticks of the title clock, s
    double loopGap = 0;   // longest time the event loop did not answer, s
    double done = 0;      // from the start of the job to its text in the pad, s
    double peak = 0;      // bytes over what was resident before
    double total = 0;     // the process's own high-water mark, bytes
    double padGrowth = 0; // bytes of UTF-16 the pad (or the field) grew by
    bool finished = false;
};

// Runs the job from the event loop and waits until `finished` holds, then a
// little longer, so that the first paint after it and the next clock tick
// are measured too.
Figures Measure(MainWindow& window, const std::function<void()>& job,
                const std::function<bool()>& finished)
{
    using namespace std::chrono_literals;
    Figures figures;
    auto* clock = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    QElapsedTimer time;
    time.start();
    qint64 lastTick = -1;
    qint64 lastProbe = -1;
    bool measuring = false;
    const QMetaObject::Connection ticks = QObject::connect(clock, &QTimer::timeout, [&] {
        const qint64 now = time.nsecsElapsed();
        if (measuring && lastTick >= 0)
            figures.clockGap = std::max(figures.clockGap, double(now - lastTick) / 1e9);
        lastTick = now;
    });
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(5ms);
    QEventLoop loop;
    qint64 started = 0;
    qint64 doneAt = -1;
    const qsizetype padBefore = qsizetype(window.pad()->text().size());
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = time.nsecsElapsed();
        if (measuring && lastProbe >= 0)
            figures.loopGap = std::max(figures.loopGap, double(now - lastProbe) / 1e9);
        lastProbe = now;
        if (measuring && doneAt < 0 && finished()) {
            doneAt = now;
            figures.done = double(doneAt - started) / 1e9;
        }
        // Past the job, a whole clock period and a bit, for the tick after it.
        if (doneAt >= 0 && now - doneAt > 700'000'000)
            loop.quit();
        if (measuring && now - started > 600'000'000'000)
            loop.quit();
    });
    const double before = Resident();
    QTimer::singleShot(1200ms, [&] {
        ResetPeak();
        measuring = true;
        started = time.nsecsElapsed();
        job();
    });
    probe.start();
    loop.exec();
    QObject::disconnect(ticks);
    figures.finished = doneAt >= 0;
    figures.total = StatusBytes("VmHWM:");
    figures.peak = figures.total - before;
    figures.padGrowth = 2.0 * double(qsizetype(window.pad()->text().size()) - padBefore);
    return figures;
}

void Print(const char* what, double mb, const Figures& f)
{
    if (!f.finished) {
        std::printf("%s, %.0f MB: did not finish within ten minutes\n", what, mb);
        return;
    }
    std::printf("%s, %.0f MB: clock's longest gap %.2f s, event loop's longest gap %.2f s, "
                "done in %.2f s; peak %.0f MB over the program before (%.0f MB in all), for "
                "%.0f MB of new text (%.2f x)\n",
                what, mb, f.clockGap, f.loopGap, f.done, f.peak / kMillion, f.total / kMillion,
                f.padGrowth / kMillion, f.peak / f.padGrowth);
    std::fflush(stdout);
}

void HexOk(double mb)
{
    ShownProgram program;
    program.window.findChild<QAction*>(QStringLiteral("mnuhxtovbcode"))->trigger();
    ToolWindow* window = program.window.toolWindow("mnuhxtovbcode");
    window->setFieldText("Text1", HexField(std::size_t(mb * kMillion)));
    QApplication::processEvents();
    const std::size_t before = program.window.pad()->text().size();
    const Figures f = Measure(
        program.window, [window] { window->button("Command1")->click(); },
        [&program, before] { return program.window.pad()->text().size() > before; });
    Print("Hex To vb Code OK", mb, f);
}

// held: the clipboard already holds the text, from another program (under
// X, say xclip), so that its transfer is measured too.
void Paste(double mb, bool held)
{
    ShownProgram program;
    PadView* pad = program.window.pad();
    const qsizetype units = qsizetype(mb * kMillion);
    if (!held)
        QApplication::clipboard()->setText(PasteText(units));
    pad->setFocus();
    QApplication::processEvents();
    const std::size_t before = pad->text().size();
    const Figures f = Measure(
        program.window, [pad] { QTest::keyClick(pad, Qt::Key_V, Qt::ControlModifier); },
        [pad, before, units] { return pad->text().size() >= before + std::size_t(units); });
    if (!held)
        QApplication::clipboard()->clear();
    Print(held ? "paste of another program's clipboard into the pad" : "paste into the pad", mb, f);
}

// A paste of hex pairs into Hex To vb Code's field, which wraps its rows.
void FieldPaste(double mb)
{
    ShownProgram program;
    program.window.findChild<QAction*>(QStringLiteral("mnuhxtovbcode"))->trigger();
    ToolWindow* window = program.window.toolWindow("mnuhxtovbcode");
    const Text hex = HexField(std::size_t(mb * kMillion));
    QApplication::clipboard()->setText(QString::fromUtf16(hex.data(), qsizetype(hex.size())));
    auto* field = qobject_cast<TextBox*>(window->control("Text1"));
    field->setFocus();
    QApplication::processEvents();
    Figures f = Measure(
        program.window,
        [field] {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        },
        [field, &hex] { return field->model().size() == hex.size(); });
    f.padGrowth = 2.0 * double(hex.size());
    QApplication::clipboard()->clear();
    Print("paste into the Hex field", mb, f);
}

double Option(const QStringList& arguments, const QString& name, double fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toDouble() : fallback;
}

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen, unless a platform is asked for (xcb, for a real clipboard).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (const double mb = Option(arguments, QStringLiteral("--hex"), 100); mb > 0)
        HexOk(mb);
    if (const double mb = Option(arguments, QStringLiteral("--paste"), 200); mb > 0)
        Paste(mb, arguments.contains(QStringLiteral("--held-clipboard")));
    if (const double mb = Option(arguments, QStringLiteral("--field-paste"), 200); mb > 0)
        FieldPaste(mb);
    return 0;
}

// The caret's blink and the mouse's state machine, driven by tables of
// events without a window: the timers they ask for are recorded, and the
// ticks are sent by hand.

#include "core/editor/caret_blink.h"
#include "core/editor/pointer_machine.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace quill;

namespace
{

class RecordedTimers final : public EditorTimers
{
public:
    void startEditorTimer(EditorTimer timer, int interval) override { running[timer] = interval; }
    void stopEditorTimer(EditorTimer timer) override { running.erase(timer); }
    int interval(EditorTimer timer) const
    {
        const auto found = running.find(timer);
        return found == running.end() ? 0 : found->second;
    }

    std::map<EditorTimer, int> running;
};

// One step of a blink: an event, then whether the caret shows and how often
// the blink timer ticks (0: stopped).
struct BlinkStep {
    enum Event { Restart, RestartUnfocused, Tick, FocusOut } event;
    bool on;
    int interval;
};

struct BlinkCase {
    const char* name;
    int flashTime;
    std::vector<BlinkStep> steps;
};

const BlinkCase kBlinkCases[] = {
    {"flips every half flash",
     1000,
     {{BlinkStep::Restart, true, 500},
      {BlinkStep::Tick, false, 500},
      {BlinkStep::Tick, true, 500},
      {BlinkStep::Tick, false, 500}}},
    {"a key shows the caret at once",
     1000,
     {{BlinkStep::Restart, true, 500},
      {BlinkStep::Tick, false, 500},
      {BlinkStep::Restart, true, 500},
      {BlinkStep::Tick, false, 500}}},
    {"no blink without a flash time", 0, {{BlinkStep::Restart, true, 0}}},
    {"no blink without the focus", 1000, {{BlinkStep::RestartUnfocused, true, 0}}},
    {"focus out stops the flips",
     1000,
     {{BlinkStep::Restart, true, 500},
      {BlinkStep::FocusOut, true, 0},
      {BlinkStep::Restart, true, 500}}},
    {"an odd flash time", 1061, {{BlinkStep::Restart, true, 530}}},
};

TEST(CaretBlink, FlipsWhileFocusedAndShowsAtOnceAfterEachKey)
{
    for (const BlinkCase& test : kBlinkCases) {
        SCOPED_TRACE(test.name);
        RecordedTimers timers;
        CaretBlink blink(timers);
        for (std::size_t i = 0; i < test.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const BlinkStep& step = test.steps[i];
            switch (step.event) {
            case BlinkStep::Restart:
                blink.restart(true, test.flashTime);
                break;
            case BlinkStep::RestartUnfocused:
                blink.restart(false, test.flashTime);
                break;
            case BlinkStep::Tick:
                blink.tick();
                break;
            case BlinkStep::FocusOut:
                blink.stop();
                break;
            }
            EXPECT_EQ(blink.on(), step.on);
            EXPECT_EQ(timers.interval(EditorTimer::Blink), step.interval);
        }
    }
}

// One mouse event and what the machine answers, written as a word: "line",
// "may drag", "select" for presses; "-", "drag", "select" for moves;
// "caret", "done", "-" for releases; "-" for the rest. After it, whether
// the autoscroll timer runs.
struct MouseStep {
    enum Event { Press, PressInSelection, ShiftPress, Move, MoveOut, Release, Double, MultiTick };
    Event event;
    ViewPoint point;
    std::string answer;
    bool autoScrolling = false;
};

struct MouseCase {
    const char* name;
    std::vector<MouseStep> steps;
};

const MouseCase kMouseCases[] = {
    {"a click places the caret",
     {{MouseStep::Press, {10, 10}, "select"}, {MouseStep::Release, {10, 10}, "done"}}},
    {"a drag selects as it goes",
     {{MouseStep::Press, {10, 10}, "select"},
      {MouseStep::Move, {11, 10}, "select"},
      {MouseStep::Move, {40, 10}, "select"},
      {MouseStep::Release, {40, 10}, "done"},
      {MouseStep::Move, {50, 10}, "-"}}},
    {"past the edge the view keeps scrolling until back in or released",
     {{MouseStep::Press, {10, 10}, "select"},
      {MouseStep::MoveOut, {10, -5}, "select", true},
      {MouseStep::MoveOut, {10, -30}, "select", true},
      {MouseStep::Move, {10, 5}, "select", false},
      {MouseStep::MoveOut, {10, 500}, "select", true},
      {MouseStep::Release, {10, 500}, "done", false}}},
    {"a press on the selection drags it once the mouse goes far enough",
     {{MouseStep::PressInSelection, {10, 10}, "may drag"},
      {MouseStep::Move, {12, 11}, "-"},
      {MouseStep::MoveOut, {13, 12}, "drag"},
      {MouseStep::Move, {30, 30}, "-"}}},
    {"a click on the selection without a drag places the caret",
     {{MouseStep::PressInSelection, {10, 10}, "may drag"},
      {MouseStep::Move, {11, 10}, "-"},
      {MouseStep::Release, {11, 10}, "caret"}}},
    {"shift extends from inside the selection",
     {{MouseStep::ShiftPress, {10, 10}, "select"}, {MouseStep::Release, {10, 10}, "done"}}},
    {"a third click close by selects the line",
     {{MouseStep::Press, {10, 10}, "select"},
      {MouseStep::Release, {10, 10}, "done"},
      {MouseStep::Double, {10, 10}, "-"},
      {MouseStep::Release, {10, 10}, "-"},
      {MouseStep::Press, {13, 11}, "line"},
      {MouseStep::Release, {13, 11}, "-"},
      {MouseStep::Press, {13, 11}, "select"}}},
    {"a third click too far away is a click",
     {{MouseStep::Double, {10, 10}, "-"},
      {MouseStep::Release, {10, 10}, "-"},
      {MouseStep::Press, {14, 11}, "select"}}},
    {"a third click too late is a click",
     {{MouseStep::Double, {10, 10}, "-"},
      {MouseStep::Release, {10, 10}, "-"},
      {MouseStep::MultiTick, {}, "-"},
      {MouseStep::Press, {10, 10}, "select"}}},
    {"a double click ends the drag that selects",
     {{MouseStep::Press, {10, 10}, "select"},
      {MouseStep::Double, {10, 10}, "-"},
      {MouseStep::Move, {40, 10}, "-"}}},
};

std::string Answer(PointerMachine& machine, const MouseStep& step)
{
    switch (step.event) {
    case MouseStep::Press:
    case MouseStep::PressInSelection:
    case MouseStep::ShiftPress:
        switch (machine.press(step.point, step.event != MouseStep::Press,
                              step.event == MouseStep::ShiftPress)) {
        case PointerMachine::Press::SelectLine:
            return "line";
        case PointerMachine::Press::MayDrag:
            return "may drag";
        case PointerMachine::Press::Select:
            return "select";
        }
        break;
    case MouseStep::Move:
    case MouseStep::MoveOut:
        switch (machine.move(step.point, step.event == MouseStep::Move)) {
        case PointerMachine::Move::None:
            return "-";
        case PointerMachine::Move::StartDrag:
            return "drag";
        case PointerMachine::Move::Select:
            return "select";
        }
        break;
    case MouseStep::Release: {
        const PointerMachine::Release release = machine.release(true);
        return release.placeCaret ? "caret" : release.selectionDone ? "done" : "-";
    }
    case MouseStep::Double:
        machine.doubleClick(step.point);
        return "-";
    case MouseStep::MultiTick:
        machine.multiClickTimeOver();
        return "-";
    }
    return "?";
}

TEST(PointerMachine, ClicksDragsAndMultiClicksFollowTheMouse)
{
    for (const MouseCase& test : kMouseCases) {
        SCOPED_TRACE(test.name);
        RecordedTimers timers;
        // Drags start 5 pixels away; a third click counts within 400 ms.
        PointerMachine machine(timers, 5, 400);
        for (std::size_t i = 0; i < test.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const MouseStep& step = test.steps[i];
            EXPECT_EQ(Answer(machine, step), step.answer);
            EXPECT_EQ(machine.autoScrolling(), step.autoScrolling);
            EXPECT_EQ(timers.interval(EditorTimer::AutoScroll),
                      step.autoScrolling ? PointerMachine::kAutoScrollInterval : 0);
        }
    }
}

TEST(PointerMachine, AnyButtonStopsTheScrollingButOnlyTheLeftEndsTheDrag)
{
    RecordedTimers timers;
    PointerMachine machine(timers, 5, 400);
    machine.press({10, 10}, false, false);
    machine.move({10, -10}, false);
    const PointerMachine::Release right = machine.release(false);
    EXPECT_FALSE(right.selectionDone);
    EXPECT_FALSE(machine.autoScrolling());
    EXPECT_EQ(timers.running.count(EditorTimer::AutoScroll), 0U);
    EXPECT_EQ(machine.move({20, 10}, true), PointerMachine::Move::Select);
    EXPECT_TRUE(machine.release(true).selectionDone);
}

TEST(PointerMachine, AutoscrollSpeedsUpWithTheDistancePastTheEdge)
{
    // Distance in pixels past the edge, and the milliseconds to the next tick.
    const std::pair<int, int> kIntervals[] = {
        {-1, 100}, {0, 100}, {7, 100}, {10, 49}, {20, 12}, {35, 4}, {70, 1}, {500, 1},
    };
    for (const auto& [distance, interval] : kIntervals)
        EXPECT_EQ(PointerMachine::AutoScrollInterval(distance), interval) << distance;
    RecordedTimers timers;
    PointerMachine machine(timers, 5, 400);
    machine.press({10, 10}, false, false);
    machine.move({10, -3}, false);
    EXPECT_EQ(timers.interval(EditorTimer::AutoScroll), 100);
    machine.autoScrollTicked(20);
    EXPECT_EQ(timers.interval(EditorTimer::AutoScroll), 12);
    machine.move({10, -60}, false);
    EXPECT_EQ(timers.interval(EditorTimer::AutoScroll), 12);
    machine.autoScrollTicked(70);
    EXPECT_EQ(timers.interval(EditorTimer::AutoScroll), 1);
    machine.move({10, 10}, true);
    EXPECT_EQ(timers.running.count(EditorTimer::AutoScroll), 0U);
    // A tick that comes after the scrolling stopped starts nothing.
    machine.autoScrollTicked(20);
    EXPECT_EQ(timers.running.count(EditorTimer::AutoScroll), 0U);
}

TEST(PointerMachine, ADoubleClickRunsTheMultiClickTimerUntilItIsOver)
{
    RecordedTimers timers;
    PointerMachine machine(timers, 5, 400);
    machine.doubleClick({10, 10});
    EXPECT_EQ(timers.interval(EditorTimer::MultiClick), 400);
    machine.multiClickTimeOver();
    EXPECT_EQ(timers.running.count(EditorTimer::MultiClick), 0U);
}

} // namespace

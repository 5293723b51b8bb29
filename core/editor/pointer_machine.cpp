/*
 * Turns mouse events into answers by way of two flags: press() sets dragCandidate_ or selecting_,
 * move() acts on them, and a left release reports and clears both. A double click also opens a
 * timed wait for a third. setAutoScrolling() switches the scroll timer together with its flag.
 */
#include "core/editor/pointer_machine.h"

#include <algorithm>
#include <cstdlib>

namespace quill
{

namespace
{

int ManhattanLength(ViewPoint from, ViewPoint to)
{
    return std::abs(to.x - from.x) + std::abs(to.y - from.y);
}

} // namespace

PointerMachine::Press PointerMachine::press(ViewPoint point, bool inSelection, bool extending)
{
    // 1. A third click soon after a double click, close by.
    if (multiClickPending_ && ManhattanLength(multiClickPoint_, point) < dragDistance_) {
        // Ends the wait, so a fourth click counts as an ordinary press.
        multiClickTimeOver();
        return Press::SelectLine;
    }
    // 2. A press inside the selection may start a drag; elsewhere it places
    // the caret, or extends the selection.
    pressPoint_ = point;
    dragCandidate_ = inSelection && !extending;
    if (dragCandidate_)
        return Press::MayDrag;
    selecting_ = true;
    return Press::Select;
}

PointerMachine::Move PointerMachine::move(ViewPoint point, bool inView)
{
    if (dragCandidate_) {
        if (ManhattanLength(pressPoint_, point) < dragDistance_)
            return Move::None;
        // Cleared so that one press starts one drag and its release does not place the caret.
        dragCandidate_ = false;
        return Move::StartDrag;
    }
    if (!selecting_)
        return Move::None;
    // Dragging past the edge keeps scrolling while the button is held.
    setAutoScrolling(!inView);
    return Move::Select;
}

PointerMachine::Release PointerMachine::release(bool leftButton)
{
    setAutoScrolling(false);
    if (!leftButton)
        return {};
    // A candidate still set here never moved far enough to drag.
    const Release done{dragCandidate_, selecting_};
    dragCandidate_ = false;
    selecting_ = false;
    return done;
}

void PointerMachine::doubleClick(ViewPoint point)
{
    multiClickPoint_ = point;
    multiClickPending_ = true;
    timers_.startEditorTimer(EditorTimer::MultiClick, multiClickTime_);
    selecting_ = false;
}

void PointerMachine::multiClickTimeOver()
{
    multiClickPending_ = false;
    timers_.stopEditorTimer(EditorTimer::MultiClick);
}

int PointerMachine::AutoScrollInterval(int distance)
{
    const int near = std::max(7, distance);
    // Up to 7 pixels gives 4900 / 49 = 100; from 71 the division gives 0, raised to 1.
    return std::max(1, 4900 / (near * near));
}

void PointerMachine::autoScrollTicked(int distance)
{
    if (autoScrolling_)
        timers_.startEditorTimer(EditorTimer::AutoScroll, AutoScrollInterval(distance));
}

void PointerMachine::setAutoScrolling(bool on)
{
    // Further moves outside must not restart the timer, or steady movement would keep putting off
    // its tick.
    if (on == autoScrolling_)
        return;
    autoScrolling_ = on;
    if (on)
        timers_.startEditorTimer(EditorTimer::AutoScroll, kAutoScrollInterval);
    else
        timers_.stopEditorTimer(EditorTimer::AutoScroll);
}

} // namespace quill

#pragma once

#include "core/editor/editor_host.h"

namespace quill
{

// The caret's blink as state and timing: it shows at once after every key,
// click or edit, and then flips every half of the flash time for as long as
// the box has the focus. The host runs the timer and draws the caret where
// on() says.
class CaretBlink
{
public:
    explicit CaretBlink(EditorTimers& timers) : timers_(timers) {}

    // Shows the caret and starts the flips over; flashTime is a whole on
    // and off in milliseconds, 0 for a caret that never blinks.
    void restart(bool focused, int flashTime);
    // The box lost the focus: no more flips.
    void stop();
    // The timer ticked: the caret flips.
    void tick() { on_ = !on_; }
    bool on() const { return on_; }

private:
    EditorTimers& timers_;
    bool on_ = true;
};

} // namespace quill

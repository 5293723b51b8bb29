/*
 * Restarting shows the caret before it arms or stops the timer; stop() only ends the ticks and
 * leaves on_ unchanged.
 */
#include "core/editor/caret_blink.h"

namespace quill
{

void CaretBlink::restart(bool focused, int flashTime)
{
    on_ = true;
    if (focused && flashTime > 0)
        timers_.startEditorTimer(EditorTimer::Blink, flashTime / 2);
    else
        timers_.stopEditorTimer(EditorTimer::Blink);
}

void CaretBlink::stop()
{
    timers_.stopEditorTimer(EditorTimer::Blink);
}

} // namespace quill

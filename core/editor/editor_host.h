#pragma once

namespace quill
{

// The timers an editor runs through the window system that shows it.
enum class EditorTimer {
    Blink,      // the caret's next flip
    AutoScroll, // a selection dragged past the view's edge moves on
    MultiClick, // a further click within this time counts with the last
};

// What the editor's platform-neutral parts ask of the widget that shows
// them: to start a timer, which then comes back as a tick, and to stop it.
class EditorTimers
{
public:
    // Starts, or restarts, the timer to tick every interval milliseconds.
    virtual void startEditorTimer(EditorTimer timer, int interval) = 0;
    virtual void stopEditorTimer(EditorTimer timer) = 0;

protected:
    ~EditorTimers() = default;
};

} // namespace quill

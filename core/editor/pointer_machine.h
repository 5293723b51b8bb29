#pragma once

#include "core/editor/editor_host.h"

namespace quill
{

// A point in the view, in pixels.
struct ViewPoint {
    int x = 0;
    int y = 0;
};

// What the mouse's presses, moves and releases mean in a text box: a click
// places the caret, a drag selects and, past the view's edge, keeps
// scrolling while the button is held; a drag from inside the selection
// carries it off; a double click selects a word and a third click soon
// after, close by, the whole line. The host says where the mouse is and
// what lies under it, and does what the machine answers.
class PointerMachine
{
public:
    // Drags start past dragDistance pixels (the distance across plus the
    // distance down); a third click counts within multiClickTime
    // milliseconds of a double click.
    PointerMachine(EditorTimers& timers, int dragDistance, int multiClickTime)
        : timers_(timers), dragDistance_(dragDistance), multiClickTime_(multiClickTime)
    {
    }

    enum class Press {
        SelectLine, // a third click: the line under the mouse
        MayDrag,    // inside the selection: nothing yet
        Select,     // the caret goes there, the anchor with it unless extending
    };
    // The left button went down at point; inSelection: on selected text.
    Press press(ViewPoint point, bool inSelection, bool extending);

    enum class Move {
        None,
        StartDrag, // the selection is carried off
        Select,    // the caret follows the mouse, the anchor stays
    };
    // The mouse moved to point with the left button held; inView: within
    // the view, where no scrolling is needed.
    Move move(ViewPoint point, bool inView);

    struct Release {
        bool placeCaret = false;    // a click on the selection that did not drag it
        bool selectionDone = false; // a press or drag that selected ended
    };
    // A button went up; only the left one ends a click or a drag, any one
    // stops the scrolling.
    Release release(bool leftButton);

    // A double click of the left button at point selects the word there.
    void doubleClick(ViewPoint point);

    // The host's timers ticked. At each autoscroll tick the mouse was
    // distance pixels past the view's edge: the farther, the sooner the
    // next tick, as in Qt's editors.
    void multiClickTimeOver();
    void autoScrollTicked(int distance);
    // How long to the next autoscroll tick with the mouse distance pixels
    // past the edge: 4900 / distance² milliseconds, 100 at most.
    static int AutoScrollInterval(int distance);
    // Whether dragging past the edge keeps the view scrolling now.
    bool autoScrolling() const { return autoScrolling_; }

    // How soon a selection dragged past the edge first moves on, in
    // milliseconds.
    static constexpr int kAutoScrollInterval = 100;

private:
    void setAutoScrolling(bool on);

    EditorTimers& timers_;
    int dragDistance_;
    int multiClickTime_;
    bool multiClickPending_ = false;
    ViewPoint multiClickPoint_;
    ViewPoint pressPoint_;
    bool dragCandidate_ = false;
    bool selecting_ = false;
    bool autoScrolling_ = false;
};

} // namespace quill

#pragma once

#include <functional>

class QWidget;

namespace quill
{

// Until the window has painted its first frame, Qt's raster engine splits
// its larger fills over one helper thread rather than one for every core.
// The first frame's fills are small (the style's gradients of the scroll
// bars and the buttons) and the helpers are not running yet: starting a
// dozen threads and handing each a slice costs more than the fills
// themselves. The pixels are the same either way. Afterwards the pool has
// its own size again.
void PaintFirstFrameWithOneHelper(QWidget& window);

// Runs work once, when the window's first frame has been painted: for what
// the first frame does not show and a user cannot reach before it.
void AfterFirstFrame(QWidget& window, std::function<void()> work);

} // namespace quill

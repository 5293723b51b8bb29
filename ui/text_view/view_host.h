#pragma once

#include "core/editor/editor_host.h"

#include <QRect>
#include <QSize>

namespace quill
{

// The range and steps of one of a view's scroll bars, in its own units.
struct BarRange {
    int maximum = 0;
    int page = 1;
    int single = 1;

    bool operator==(const BarRange&) const = default;
};

enum class ScrollBar { Vertical, Horizontal };

// What the parts of a text box ask of the widget that shows them: its
// size, rectangles drawn again or moved as pixels, the scroll bars set to
// follow the view, and its timers. Coordinates are the view's.
class ViewHost : public EditorTimers
{
public:
    virtual QSize viewSize() const = 0;
    virtual double devicePixelRatio() const = 0;
    virtual void invalidate(const QRect& area) = 0;
    virtual void invalidateAll() = 0;
    // Moves the pixels within area dx sideways; what uncovers is drawn again.
    virtual void scrollPixels(int dx, const QRect& area) = 0;
    // The bar shows this range, and this value; quiet: without telling the
    // view back that it moved.
    virtual void setBarRange(ScrollBar bar, const BarRange& range) = 0;
    virtual void setBarValue(ScrollBar bar, int value, bool quiet) = 0;
    // How long the bar's track is on screen, in pixels.
    virtual int barLength(ScrollBar bar) const = 0;

protected:
    ~ViewHost() = default;
};

} // namespace quill

#pragma once

#include "ui/text_view/editor_core.h"

#include <map>
#include <QRect>
#include <QSize>
#include <vector>

namespace quill
{

// A view of a fixed size that records what is asked of it, for the parts of
// a text box and its core tested without a window.
class FakeViewHost final : public EditorHost
{
public:
    explicit FakeViewHost(QSize viewSize) : size(viewSize) {}

    QSize viewSize() const override { return size; }
    double devicePixelRatio() const override { return 1; }
    void invalidate(const QRect& area) override { invalidated.push_back(area); }
    void invalidateAll() override { invalidated.push_back(QRect(QPoint(0, 0), size)); }
    void scrollPixels(int dx, const QRect& area) override { scrolled.push_back({dx, area}); }
    void setBarRange(ScrollBar bar, const BarRange& range) override { ranges[bar] = range; }
    void setBarValue(ScrollBar bar, int value, bool) override { values[bar] = value; }
    int barLength(ScrollBar) const override { return size.width(); }
    void startEditorTimer(EditorTimer timer, int interval) override { timers[timer] = interval; }
    void stopEditorTimer(EditorTimer timer) override { timers.erase(timer); }
    bool viewHasFocus() const override { return focused; }
    void copyToClipboard() override { ++copies; }
    void pasteClipboard() override {}
    void claimSelection() override {}
    void caretMoved() override {}

    struct Scroll {
        int dx;
        QRect area;
    };
    QSize size;
    std::vector<QRect> invalidated;
    std::vector<Scroll> scrolled;
    std::map<ScrollBar, BarRange> ranges;
    std::map<ScrollBar, int> values;
    std::map<EditorTimer, int> timers; // those running, with their intervals
    bool focused = true;
    int copies = 0;
};

} // namespace quill

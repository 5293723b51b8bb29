#pragma once

#include "core/text/editable_text.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/row_renderer.h"
#include "ui/text_view/view_host.h"

#include <cstdint>
#include <QSize>
#include <utility>
#include <vector>

namespace quill
{

// Which rows and how much of them a text box shows, and how that moves: the
// view's position is kept here, and the host's scroll bars follow it. The
// pad scrolls by lines and pixels on its two scroll bars; a wrapping field
// has no bars and keeps the position its first shown row starts at; a
// single row scrolls sideways only. Rows are placed by their heights, so a
// row drawn by a taller fallback font takes the room it needs.
class TextScroller
{
public:
    enum class Scrolling {
        Bars,     // by lines and pixels on the host's scroll bars
        Rows,     // wrapped rows, no bars
        Sideways, // one row
    };

    TextScroller(ViewHost& host, const TextBuffer& buffer, const RowRenderer& renderer,
                 ViewOffset& offset, Scrolling scrolling);

    // The layout to scroll over; it must outlive its use here.
    void setGeometry(const LineGeometry& geometry)
    {
        geometry_ = &geometry;
        placed_.clear();
    }

    Row topRow() const;
    // The y of the first row's top.
    int textTop() const;
    // How many rows of the primary font's height fit, for page moves and
    // the scroll bar's page.
    int visibleRows() const;
    // The y of a row's top, for rows up to a screen away; beyond that, a y
    // out of view on the row's side.
    int rowY(const Row& row) const;
    // The row at y, the first or last row past the text's ends.
    Row rowAtY(int y) const;
    // The first row of a view that shows row at its bottom.
    Row topShowing(Row row) const;

    // Ranges and steps of the scroll bars, from the text and the view.
    void updateBars();
    // Scrolls sideways to x, in the text's own pixels.
    void setX(double x);
    // The user moved a scroll bar to value.
    void barMoved(ScrollBar bar, int value);
    // Sets the horizontal bar's maximum that updateBars put off, as the
    // bar is about to be used.
    void takeUpRange();
    // Scrolls as little as brings the caret into view, in row.
    void reveal(const Row& row, std::size_t caret);
    // Scrolls by a page of rows, down for pages > 0, as far as the rows go;
    // returns how many rows the view moved, down or up.
    int scrollPage(int pages);
    // Whether the view shows the text's first row at its top.
    bool atTextStart() const;
    // Moves the shown rows by the wheel's turn, in eighths of a degree;
    // small steps add up to a row.
    void wheel(int delta);
    // The first shown row keeps its place in the text.
    void textChanged(const TextChange& change);
    // Back to the start of the text and its left edge.
    void reset();
    // The width of the widest line with the margins, without wrapping.
    double contentWidth() const;

private:
    // Whether the horizontal bar's handle would move on screen with this maximum.
    bool movesHandle(int maximum) const;
    // Scrolls to show line first, as far as the range goes.
    void setTopLine(int line);
    // Rows mode: moves the first shown row by rows, no further than shows
    // the last row at the bottom; returns how many it moved.
    int moveTopRow(int rows);

    ViewHost& host_;
    const TextBuffer& buffer_;
    const RowRenderer& renderer_;
    ViewOffset& offset_;
    Scrolling scrolling_;
    const LineGeometry* geometry_ = nullptr;
    // Rows mode: the first shown row starts at this position.
    std::size_t topPosition_ = 0;
    // Bars mode: the first shown line, and the ranges the bars show.
    int topLine_ = 0;
    BarRange vertical_;
    BarRange horizontal_;
    double unit_ = 1;         // pixels per step of the horizontal scroll bar
    int pendingMaximum_ = -1; // the horizontal bar's maximum, when put off
    // The rows from the first shown one placed so far, with their tops, for
    // that first row, the view's x and its size.
    mutable std::vector<std::pair<Row, int>> placed_;
    mutable Row placedTop_{SIZE_MAX, 0, 0};
    mutable double placedX_ = 0;
    mutable QSize placedSize_;
    // The part of the wheel's turn not yet taken as a row, in eighths of a
    // degree; a row every kWheelStep.
    static constexpr int kWheelStep = 40;
    int wheelRemainder_ = 0;
};

} // namespace quill

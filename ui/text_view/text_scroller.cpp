#include "ui/text_view/text_scroller.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace quill
{

namespace
{

// Scroll bars hold ints; past this width each step is more than a pixel.
constexpr double kMostScrollSteps = 1.0e9;
// An arrow of the horizontal scroll bar moves this many pixels, as it does
// in Qt's plain text editor.
constexpr double kSideStepPixels = 20;

} // namespace

TextScroller::TextScroller(ViewHost& host, const TextBuffer& buffer, const RowRenderer& renderer,
                           ViewOffset& offset, Scrolling scrolling)
    : host_(host), buffer_(buffer), renderer_(renderer), offset_(offset), scrolling_(scrolling)
{
}

bool TextScroller::movesHandle(int maximum) const
{
    // Whether a new maximum moves the bar's handle on screen, its length or
    // its place, by a pixel or more.
    const double track = host_.barLength(ScrollBar::Horizontal);
    const double page = horizontal_.page;
    const double value =
        std::min(static_cast<double>(horizontal_.maximum), std::round(offset_.x / unit_));
    const auto handle = [&](double most) {
        const double length = track * page / (most + page);
        const double place = most > 0 ? (track - length) * value / most : 0;
        return std::pair{std::lround(length), std::lround(place)};
    };
    return handle(horizontal_.maximum) != handle(maximum);
}

void TextScroller::takeUpRange()
{
    if (pendingMaximum_ < 0)
        return;
    horizontal_.maximum = pendingMaximum_;
    pendingMaximum_ = -1;
    host_.setBarRange(ScrollBar::Horizontal, horizontal_);
}

int TextScroller::textTop() const
{
    // A single-line box centres its row, as Qt's line edits do.
    if (scrolling_ == Scrolling::Sideways)
        return (host_.viewSize().height() - renderer_.metrics(geometry_->firstRow(0)).height) / 2;
    return kTextMargin;
}

int TextScroller::visibleRows() const
{
    if (scrolling_ == Scrolling::Sideways)
        return 1;
    const int rows = (host_.viewSize().height() - 2 * kTextMargin) / renderer_.lineHeight();
    return std::max(1, rows);
}

Row TextScroller::topRow() const
{
    if (scrolling_ != Scrolling::Rows) {
        const std::size_t line =
            std::min<std::size_t>(static_cast<std::size_t>(topLine_), buffer_.lineCount() - 1);
        return geometry_->firstRow(line);
    }
    return geometry_->rowAt(topPosition_);
}

int TextScroller::rowY(const Row& row) const
{
    // Rows up to a screen away are measured; beyond that the row is out of
    // view, a screen above or below.
    const int height = host_.viewSize().height();
    Row step = topRow();
    int y = textTop();
    if (row.line > step.line || (row.line == step.line && row.start >= step.start)) {
        // The rows below the first shown one are placed once, as far as
        // asked, and kept until the text or the view changes: one key asks
        // for the caret's row several times.
        const QSize size = host_.viewSize();
        if (!(placedTop_ == step) || placedX_ != offset_.x || placedSize_ != size) {
            placed_.clear();
            placedTop_ = step;
            placedX_ = offset_.x;
            placedSize_ = size;
        }
        const auto before = [](const std::pair<Row, int>& placed, const Row& wanted) {
            return placed.first.line < wanted.line ||
                   (placed.first.line == wanted.line && placed.first.start < wanted.start);
        };
        const auto found = std::lower_bound(placed_.begin(), placed_.end(), row, before);
        if (found != placed_.end() && found->first == row)
            return found->second;
        if (!placed_.empty()) {
            step = placed_.back().first;
            y = placed_.back().second;
        } else {
            placed_.emplace_back(step, y);
        }
        while (!(step == row)) {
            if (y > height)
                return 2 * height + 1;
            y += renderer_.metrics(step).height;
            if (!geometry_->next(step))
                return 2 * height + 1;
            placed_.emplace_back(step, y);
        }
        return y;
    }
    while (y > -height) {
        if (!geometry_->previous(step))
            break;
        y -= renderer_.metrics(step).height;
        if (step == row)
            return y;
    }
    return -2 * height - 1;
}

Row TextScroller::rowAtY(int y) const
{
    Row row = topRow();
    int top = textTop();
    if (y < top) {
        while (y < top && geometry_->previous(row))
            top -= renderer_.metrics(row).height;
        return row;
    }
    for (;;) {
        const int bottom = top + renderer_.metrics(row).height;
        Row next = row;
        if (y < bottom || !geometry_->next(next))
            return row;
        row = next;
        top = bottom;
    }
}

Row TextScroller::topShowing(Row row) const
{
    // Back from row for as many rows as fit above it, row included.
    int used = renderer_.metrics(row).height;
    const int room = host_.viewSize().height() - 2 * kTextMargin;
    for (Row above = row; geometry_->previous(above);) {
        used += renderer_.metrics(above).height;
        if (used > room)
            break;
        row = above;
    }
    return row;
}

double TextScroller::contentWidth() const
{
    return geometry_->widest() + kTextFrameWidth;
}

void TextScroller::updateBars()
{
    if (scrolling_ != Scrolling::Bars)
        return;
    // The bars follow the view: a range that shrinks past the first shown
    // line brings it back.
    const int rows = visibleRows();
    vertical_ = {static_cast<int>(std::min<std::size_t>(
                     INT_MAX, buffer_.lineCount() > static_cast<std::size_t>(rows)
                                  ? buffer_.lineCount() - static_cast<std::size_t>(rows)
                                  : 0)),
                 rows, 1};
    topLine_ = std::min(topLine_, vertical_.maximum);
    host_.setBarRange(ScrollBar::Vertical, vertical_);
    const double width = contentWidth();
    unit_ = std::max(1.0, std::ceil(width / kMostScrollSteps));
    const double spare = std::max(0.0, width - host_.viewSize().width());
    // A line far wider than the view grows the range by a few steps a key,
    // which doesn't move the handle: repainting the bar for that would cost
    // more than the key, so the range waits until the bar is used, the view
    // needs it, or the handle would move.
    const int maximum = static_cast<int>(std::ceil(spare / unit_));
    if (maximum > horizontal_.maximum && !movesHandle(maximum)) {
        pendingMaximum_ = maximum;
    } else {
        pendingMaximum_ = -1;
        horizontal_.maximum = maximum;
    }
    horizontal_.page = std::max(1, static_cast<int>(host_.viewSize().width() / unit_));
    horizontal_.single = std::max(1, static_cast<int>(kSideStepPixels / unit_));
    host_.setBarRange(ScrollBar::Horizontal, horizontal_);
}

void TextScroller::setX(double x)
{
    x = std::max(0.0, x);
    if (x == offset_.x)
        return;
    offset_.x = x;
    takeUpRange();
    host_.setBarValue(ScrollBar::Horizontal, static_cast<int>(std::lround(x / unit_)), true);
    host_.invalidateAll();
}

void TextScroller::setTopLine(int line)
{
    // As far as the range goes; the bar follows, and tells the view to draw
    // again where it moved.
    topLine_ = std::clamp(line, 0, vertical_.maximum);
    host_.setBarValue(ScrollBar::Vertical, topLine_, false);
}

void TextScroller::barMoved(ScrollBar bar, int value)
{
    if (bar == ScrollBar::Vertical) {
        topLine_ = value;
        return;
    }
    // Follow the bar, unless it only rounds what the view already shows.
    if (std::lround(offset_.x / unit_) != value)
        offset_.x = value * unit_;
}

void TextScroller::reveal(const Row& row, std::size_t caret)
{
    if (scrolling_ != Scrolling::Rows) {
        const auto line = static_cast<std::ptrdiff_t>(row.line);
        if (line < topLine_) {
            setTopLine(static_cast<int>(line));
        } else if (scrolling_ == Scrolling::Bars) {
            const std::size_t first = topShowing(row).line;
            if (static_cast<std::ptrdiff_t>(first) > topLine_)
                setTopLine(static_cast<int>(std::min<std::size_t>(first, INT_MAX)));
        }
        const double x = geometry_->x(row, caret);
        const double room = host_.viewSize().width() - kTextFrameWidth;
        // A caret out of view comes back to the middle of the pad, as in
        // QPlainTextEdit, so that typing on at its edge scrolls once in half
        // a view; a single-line box brings it to the nearer edge, as QLineEdit.
        if (x < offset_.x || x > offset_.x + room) {
            if (scrolling_ == Scrolling::Bars)
                setX(std::min(x - room / 2,
                              std::max(0.0, contentWidth() - host_.viewSize().width())));
            else
                setX(x < offset_.x ? x : x - room);
        }
        // A single-line box has no scroll bar to bound it: once the text
        // grows shorter, as much of it as fits stays in view.
        if (scrolling_ == Scrolling::Sideways)
            setX(std::min(offset_.x, std::max(0.0, geometry_->lineWidth(row.line) - room)));
    } else {
        const int y = rowY(row);
        if (y < textTop())
            topPosition_ = row.start;
        else if (y + renderer_.metrics(row).height > host_.viewSize().height() - kTextMargin)
            topPosition_ = topShowing(row).start;
    }
}

int TextScroller::scrollPage(int pages)
{
    const int rows = pages * visibleRows();
    switch (scrolling_) {
    case Scrolling::Bars: {
        const int before = topLine_;
        setTopLine(topLine_ + rows);
        return std::abs(topLine_ - before);
    }
    case Scrolling::Rows:
        return moveTopRow(rows);
    case Scrolling::Sideways:
        break;
    }
    return 0;
}

bool TextScroller::atTextStart() const
{
    return scrolling_ == Scrolling::Rows ? topPosition_ == 0 : topLine_ == 0;
}

int TextScroller::moveTopRow(int rows)
{
    Row top = topRow();
    int moved = 0;
    while (moved < std::abs(rows) && (rows > 0 ? geometry_->next(top) : geometry_->previous(top)))
        ++moved;
    // Down no further than shows the last row at the bottom, as a scroll
    // bar's range would stop it.
    if (rows > 0) {
        const Row lowest = topShowing(geometry_->lastRow(buffer_.lineCount() - 1));
        for (; lowest.start < top.start && geometry_->previous(top);)
            --moved;
    }
    topPosition_ = top.start;
    return moved;
}

void TextScroller::wheel(int delta)
{
    wheelRemainder_ -= delta;
    const int rows = wheelRemainder_ / kWheelStep;
    wheelRemainder_ -= rows * kWheelStep;
    if (rows == 0)
        return;
    moveTopRow(rows);
}

void TextScroller::textChanged(const TextChange& change)
{
    placed_.clear();
    if (change.position < topPosition_)
        topPosition_ = change.position + change.removed >= topPosition_
                           ? change.position
                           : topPosition_ - change.removed + change.inserted;
    topPosition_ = std::min(topPosition_, buffer_.size());
}

void TextScroller::reset()
{
    topPosition_ = 0;
    setX(0);
    setTopLine(0);
}

} // namespace quill

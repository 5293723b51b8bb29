#include "ui/text_view/repaint_plan.h"

#include <algorithm>
#include <cmath>

namespace quill
{

namespace
{

// An edit within a row that inserts or removes more than this draws the row
// again rather than measure what it moves: a key or a short paste moves the
// pixels after it.
constexpr std::size_t kMostUnitsMoved = 256;

} // namespace

void RepaintPlan::textAboutToChange(const TextChange& change)
{
    const TextBuffer& buffer = text_.buffer();
    const std::size_t after = change.position + change.removed;
    const bool withinRow =
        !geometry_->wraps() && buffer.lineOf(change.position) == buffer.lineOf(after);
    editedRowHeight_ = -1;
    editedRowReaches_ = false;
    removedWidth_ = std::numeric_limits<double>::quiet_NaN();
    if (withinRow) {
        const Row row = geometry_->rowAt(change.position);
        editedRowHeight_ = renderer_.metrics(row).height;
        editedRowReaches_ = !renderer_.keepsInkInRow(row);
        // The pixels after an edit within a row, with nothing selected, may
        // move by what it inserts less what it removes.
        if (!text_.hasSelection() && change.removed <= kMostUnitsMoved)
            removedWidth_ = renderer_.plainWidth(buffer.view(change.position, change.removed));
    }
}

void RepaintPlan::textChanged(const TextChange& change, std::size_t oldLineCount)
{
    const TextBuffer& buffer = text_.buffer();
    const bool withinRow =
        editedRowHeight_ >= 0 && buffer.lineCount() == oldLineCount &&
        buffer.lineOf(change.position) == buffer.lineOf(change.position + change.inserted);
    const Row row = geometry_->rowAt(change.position);
    if (!withinRow || renderer_.metrics(row).height != editedRowHeight_) {
        host_.invalidateAll();
        return;
    }
    // A row out of view needs no paint.
    const int y = scroller_.rowY(row);
    if (y + editedRowHeight_ <= 0 || y >= host_.viewSize().height() || shiftRow(change, row, y))
        return;
    // Ink over the row's edges, as of stacked marks, goes with the rows on
    // either side.
    const int reach = editedRowReaches_ || !renderer_.keepsInkInRow(row) ? editedRowHeight_ : 0;
    host_.invalidate(QRect(0, y - reach, host_.viewSize().width(), editedRowHeight_ + 2 * reach));
}

bool RepaintPlan::movesAsPixels(const Row& row, std::size_t position) const
{
    Row above = row;
    Row below = row;
    return renderer_.movesAsPixels(row, position) &&
           (!geometry_->previous(above) || renderer_.keepsInkInRow(above)) &&
           (!geometry_->next(below) || renderer_.keepsInkInRow(below));
}

bool RepaintPlan::shiftRow(const TextChange& change, const Row& row, int y)
{
    // 1. Only by whole pixels, on a screen of whole device pixels, where the
    // row and those on either side show plain glyphs that keep to their rows.
    const double ratio = host_.devicePixelRatio();
    if (editedRowReaches_ || std::isnan(removedWidth_) || ratio != std::floor(ratio) ||
        change.inserted > kMostUnitsMoved)
        return false;
    const double inserted =
        renderer_.plainWidth(text_.buffer().view(change.position, change.inserted));
    const double shift = inserted - removedWidth_;
    if (std::isnan(shift) || std::abs(shift - std::round(shift)) > 1e-6 ||
        !movesAsPixels(row, change.position + change.inserted))
        return false;
    // 2. What the row shows after the edit moves with its text; what the
    // move uncovers at the view's edge is drawn by it.
    const double from = renderer_.textX(row, change.position);
    const int width = host_.viewSize().width();
    const int left =
        std::max(0, static_cast<int>(std::floor(from + std::min(inserted, removedWidth_))));
    const QRect moved(left, y, width - left, editedRowHeight_);
    if (shift != 0 && left < width) {
        const int dx = static_cast<int>(std::lround(shift));
        host_.scrollPixels(dx, moved);
        // A caret drawn after the edit went with the text; where the caret
        // goes elsewhere, as an undo or an outside edit can take it, that
        // copy is drawn over.
        if (caretArea_.intersects(moved))
            host_.invalidate(caretArea_.translated(dx, 0));
    }
    // 3. The edit is drawn, with whatever the glyphs on either side reach
    // into it.
    const int start = static_cast<int>(std::floor(from)) - renderer_.overhang();
    const int end = static_cast<int>(std::ceil(from + inserted)) + renderer_.overhang();
    host_.invalidate(QRect(start, y, end - start + 1, editedRowHeight_));
    return true;
}

void RepaintPlan::selectionChanged(const QRect& caret)
{
    // When only the caret moved in a box that does not wrap, its old and new
    // places are drawn again; a selection, or one that went, is drawn whole,
    // and so is a wrapping box, where finding the caret's row may lay out
    // every row before it.
    const bool selected = text_.hasSelection() || hadSelection_;
    hadSelection_ = text_.hasSelection();
    if (selected || geometry_->wraps()) {
        host_.invalidateAll();
    } else {
        host_.invalidate(caretArea_);
        host_.invalidate(caret.adjusted(-1, 0, 1, 0));
    }
}

} // namespace quill

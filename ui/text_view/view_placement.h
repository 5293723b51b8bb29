#pragma once

#include "core/text/editable_text.h"
#include "core/text/text_boundaries.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/row_renderer.h"
#include "ui/text_view/text_scroller.h"

#include <QPoint>
#include <QRect>

namespace quill
{

// Where a view shows its text: the caret's rectangle, a character's, and
// the position under a point, in the view's coordinates; and, for the
// editor's Up and Down, the x of a position in its row as drawn, scrolled
// or not. Every caret and hit test of a text box comes from here.
class ViewPlacement final : public RowPlacement
{
public:
    ViewPlacement(const EditableText& text, const TextBoundaries& boundaries,
                  const RowRenderer& renderer, const TextScroller& scroller,
                  const ViewOffset& offset)
        : text_(text), boundaries_(boundaries), renderer_(renderer), scroller_(scroller),
          offset_(offset)
    {
    }

    // The layout the rows come from; it must outlive its use here.
    void setGeometry(const LineGeometry& geometry) { geometry_ = &geometry; }

    // RowPlacement: x from the row's start as drawn.
    double x(const Row& row, std::size_t position) const override;
    std::size_t positionAt(const Row& row, double x) const override;

    // The position nearest point.
    std::size_t positionAt(QPoint point) const;
    // The caret at its place in row, with any pre-edit text in place.
    QRect caretRect(const Row& row, std::size_t caret) const;
    // Where a drop at position would go.
    QRect dropRect(std::size_t position) const;
    // The character at position: its glyphs' extent, or a caret's width
    // at a line's end.
    QRect characterRect(std::size_t position) const;

private:
    QRect caretAt(const Row& row, double x) const;

    const EditableText& text_;
    const TextBoundaries& boundaries_;
    const RowRenderer& renderer_;
    const TextScroller& scroller_;
    const ViewOffset& offset_;
    const LineGeometry* geometry_ = nullptr;
};

} // namespace quill

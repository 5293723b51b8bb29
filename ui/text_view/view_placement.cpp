#include "ui/text_view/view_placement.h"

#include <algorithm>
#include <cmath>
#include <QChar>

namespace quill
{

double ViewPlacement::x(const Row& row, std::size_t position) const
{
    return renderer_.shownX(row, position) - kTextMargin + offset_.x;
}

std::size_t ViewPlacement::positionAt(const Row& row, double x) const
{
    return renderer_.positionAt(row, x);
}

std::size_t ViewPlacement::positionAt(QPoint point) const
{
    return positionAt(scroller_.rowAtY(point.y()), point.x() - kTextMargin + offset_.x);
}

QRect ViewPlacement::caretAt(const Row& row, double x) const
{
    return QRect(static_cast<int>(std::floor(x)), scroller_.rowY(row), kCaretWidth,
                 renderer_.metrics(row).height);
}

QRect ViewPlacement::caretRect(const Row& row, std::size_t caret) const
{
    return caretAt(row, renderer_.caretX(row, caret));
}

QRect ViewPlacement::dropRect(std::size_t position) const
{
    const Row row = geometry_->rowAt(position);
    return caretAt(row, renderer_.shownX(row, position));
}

QRect ViewPlacement::characterRect(std::size_t position) const
{
    position = std::min(position, text_.size());
    const Row row = geometry_->rowAt(position);
    const int lineHeight = renderer_.metrics(row).height;
    const int y = scroller_.rowY(row);
    double start = renderer_.shownX(row, position);
    const std::size_t next = boundaries_.nextGrapheme(text_.buffer(), position);
    double end = position < row.end ? renderer_.shownX(row, next) : start + kCaretWidth;
    // A right-to-left character takes its glyphs' extent: at the edge of its
    // word the caret positions alone would not say which side it is on.
    const QChar::Direction direction = QChar::direction(text_.buffer().at(position));
    if (position < row.end && (direction == QChar::DirR || direction == QChar::DirAL))
        renderer_.glyphExtent(row, position, next, start, end);
    // Rounded alike on both sides, so neighbours' rectangles tile the row; a
    // right-to-left character ends left of where it starts.
    const int leftEdge = static_cast<int>(std::lround(std::min(start, end)));
    const int rightEdge =
        std::max(leftEdge + 1, static_cast<int>(std::lround(std::max(start, end))));
    return QRect(QPoint(leftEdge, y), QPoint(rightEdge - 1, y + lineHeight - 1));
}

} // namespace quill

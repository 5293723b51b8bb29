#include "core/line_breaks.h"
#include "ui/qt_text.h"
#include "ui/text_view/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

namespace quill
{

void TextBox::mousePressEvent(QMouseEvent* event)
{
    commitPreedit();
    rowEndCaret_ = SIZE_MAX;
    const QPoint point = event->position().toPoint();
    const std::size_t at = positionAt(point);
    goalX_ = -1;
    // 1. The middle button pastes the primary selection where it is pressed.
    if (event->button() == Qt::MiddleButton) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            text_.setCaret(at);
            pasteFrom(clipboard->mimeData(QClipboard::Selection));
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // 2. A third click soon after a double click selects the whole line.
    if (tripleClick_.isActive() &&
        (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClick_.stop();
        const std::size_t line = text_.buffer().lineOf(at);
        text_.setSelection(text_.buffer().lineStart(line), text_.buffer().lineNext(line));
        copyToSelectionClipboard();
        return;
    }
    // 3. A press inside the selection may start a drag; elsewhere it places
    // the caret, or extends the selection with Shift.
    pressPoint_ = point;
    const bool inSelection =
        text_.hasSelection() && at >= text_.selectionStart() && at < text_.selectionEnd();
    dragCandidate_ = inSelection && !(event->modifiers() & Qt::ShiftModifier);
    if (dragCandidate_)
        return;
    selecting_ = true;
    text_.setSelection((event->modifiers() & Qt::ShiftModifier) ? text_.anchor() : at, at);
    ensureCaretVisible();
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (dragCandidate_) {
        if ((point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            dragCandidate_ = false;
            startDrag();
        }
        return;
    }
    if (!selecting_)
        return;
    // Dragging past the edge keeps scrolling while the button is held.
    if (viewport()->rect().contains(point))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(50, this);
    text_.setSelection(text_.anchor(), positionAt(point));
    ensureCaretVisible();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    autoScroll_.stop();
    if (event->button() != Qt::LeftButton)
        return;
    if (dragCandidate_) {
        // A click in the selection without a drag places the caret there.
        dragCandidate_ = false;
        text_.setCaret(positionAt(event->position().toPoint()));
    }
    if (selecting_)
        copyToSelectionClipboard();
    selecting_ = false;
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, end] = wordAt(positionAt(event->position().toPoint()));
    text_.setSelection(start, end);
    copyToSelectionClipboard();
    tripleClickPoint_ = event->position().toPoint();
    tripleClick_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
    selecting_ = false;
}

void TextBox::wheelEvent(QWheelEvent* event)
{
    if (mode_ == Mode::Pad)
        return QAbstractScrollArea::wheelEvent(event);
    if (mode_ == Mode::Line)
        return event->ignore();
    // A field has no scroll bars; the wheel moves its rows.
    // Small steps, as touchpads and fine wheels send them, add up to a row.
    wheelRemainder_ -= event->angleDelta().y();
    const int rows = wheelRemainder_ / kWheelStep;
    wheelRemainder_ -= rows * kWheelStep;
    event->accept();
    if (rows == 0)
        return;
    Row top = topRow();
    for (int i = 0;
         i < std::abs(rows) && (rows > 0 ? geometry_->next(top) : geometry_->previous(top)); ++i) {
    }
    topPosition_ = top.start;
    viewport()->update();
    event->accept();
}

// Drag and drop --------------------------------------------------------------

void TextBox::startDrag()
{
    const std::size_t start = text_.selectionStart();
    const std::size_t end = text_.selectionEnd();
    auto* data = new QMimeData;
    data->setText(outgoingSelection());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const std::size_t sizeBefore = text_.size();
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A move to elsewhere takes the text out here; a move within this box
    // was done by the drop.
    QObject* target = drag->target();
    const bool here = target == this || target == viewport();
    if (action == Qt::MoveAction && !here && text_.size() == sizeBefore)
        edit(start, end - start, {}, EditKind::Other);
}

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    dropCaret_ = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void TextBox::dragLeaveEvent(QDragLeaveEvent*)
{
    dropCaret_ = SIZE_MAX;
    viewport()->update();
}

void TextBox::dropEvent(QDropEvent* event)
{
    dropCaret_ = SIZE_MAX;
    std::size_t at = positionAt(event->position().toPoint());
    const Text dropped = WithCrLfLineBreaks(ToText(event->mimeData()->text()));
    const bool fromHere = event->source() == this;
    Qt::DropAction action = event->proposedAction();
    if (fromHere && (event->modifiers() & Qt::ControlModifier) == 0)
        action = Qt::MoveAction;
    // 1. A move within the box: a drop on the selection itself changes nothing.
    if (fromHere && action == Qt::MoveAction) {
        const std::size_t start = text_.selectionStart();
        const std::size_t end = text_.selectionEnd();
        if (at >= start && at <= end) {
            event->ignore();
            return;
        }
        edit(start, end - start, {}, EditKind::Other);
        if (at > end)
            at -= end - start;
    }
    // 2. The dropped text goes in where it was dropped, selected.
    text_.setCaret(at);
    edit(at, 0, dropped, EditKind::Other);
    text_.setSelection(at, at + dropped.size());
    event->setDropAction(action);
    event->accept();
}

} // namespace quill

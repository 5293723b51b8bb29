#include "ui/text_view/mime_text.h"
#include "ui/text_view/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

namespace quill
{

namespace
{

// How often a selection dragged past the edge moves on, in milliseconds:
// twenty times a second follows the mouse smoothly without racing through
// a long text.
constexpr int kAutoScrollInterval = 50;

} // namespace

void TextBox::mousePressEvent(QMouseEvent* event)
{
    commitPreedit();
    const QPoint point = event->position().toPoint();
    const std::size_t at = positionAt(point);
    // 1. The middle button pastes the primary selection where it is pressed.
    if (event->button() == Qt::MiddleButton) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            editor_->select(at, at);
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
        editor_->select(text_.buffer().lineStart(line), text_.buffer().lineNext(line));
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
    editor_->select((event->modifiers() & Qt::ShiftModifier) ? text_.anchor() : at, at);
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
        autoScroll_.start(kAutoScrollInterval, this);
    editor_->select(text_.anchor(), positionAt(point));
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
        editor_->select(positionAt(event->position().toPoint()),
                        positionAt(event->position().toPoint()));
    }
    if (selecting_)
        copyToSelectionClipboard();
    selecting_ = false;
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, end] =
        boundaries_.wordAt(text_.buffer(), positionAt(event->position().toPoint()));
    editor_->select(start, end);
    copyToSelectionClipboard();
    tripleClickPoint_ = event->position().toPoint();
    tripleClick_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
    selecting_ = false;
}

void TextBox::wheelEvent(QWheelEvent* event)
{
    if (mode_ == Mode::Pad)
        return QAbstractScrollArea::wheelEvent(event);
    if (mode_ == Mode::SingleLine)
        return event->ignore();
    // A field has no scroll bars; the wheel moves its rows.
    scroller_.wheel(event->angleDelta().y());
    viewport()->update();
    event->accept();
}

// Drag and drop --------------------------------------------------------------

void TextBox::startDrag()
{
    const std::size_t start = text_.selectionStart();
    const std::size_t end = text_.selectionEnd();
    QMimeData* mime = outgoingData();
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const std::size_t sizeBefore = text_.size();
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A move to elsewhere takes the text out here; a move within this box
    // was done by the drop.
    QObject* target = drag->target();
    const bool here = target == this || target == viewport();
    if (action == Qt::MoveAction && !here && text_.size() == sizeBefore)
        run([&](TextEditor& editor) { editor.replaceFromOutside(start, end - start, {}); });
}

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (HasText(event->mimeData()))
        event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!HasText(event->mimeData()))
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
    const std::size_t at = positionAt(event->position().toPoint());
    const bool fromHere = event->source() == this;
    Qt::DropAction action = event->proposedAction();
    if (fromHere && (event->modifiers() & Qt::ControlModifier) == 0)
        action = Qt::MoveAction;
    // A move within the box takes the selection out and puts it in where it
    // was dropped, as one undo entry; a drop on the selection itself
    // changes nothing.
    bool dropped = false;
    run([&](TextEditor& editor) {
        dropped = editor.drop(at, TextOf(event->mimeData()), fromHere && action == Qt::MoveAction);
    });
    if (!dropped) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

} // namespace quill

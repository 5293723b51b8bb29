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

ViewPoint ViewPointOf(QPoint point)
{
    return {point.x(), point.y()};
}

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
    // 2. A third click selects the line; a press on the selection may start
    // a drag; elsewhere the caret goes there, or Shift extends the selection.
    const bool extending = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool inSelection =
        text_.hasSelection() && at >= text_.selectionStart() && at < text_.selectionEnd();
    switch (pointer_.press(ViewPointOf(point), inSelection, extending)) {
    case PointerMachine::Press::SelectLine: {
        const std::size_t line = text_.buffer().lineOf(at);
        editor_->select(text_.buffer().lineStart(line), text_.buffer().lineNext(line));
        copyToSelectionClipboard();
        break;
    }
    case PointerMachine::Press::MayDrag:
        break;
    case PointerMachine::Press::Select:
        editor_->select(extending ? text_.anchor() : at, at);
        ensureCaretVisible();
        break;
    }
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    switch (pointer_.move(ViewPointOf(point), viewport()->rect().contains(point))) {
    case PointerMachine::Move::None:
        break;
    case PointerMachine::Move::StartDrag:
        startDrag();
        break;
    case PointerMachine::Move::Select:
        editor_->select(text_.anchor(), positionAt(point));
        ensureCaretVisible();
        break;
    }
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    const PointerMachine::Release release = pointer_.release(event->button() == Qt::LeftButton);
    // A click in the selection without a drag places the caret there.
    if (release.placeCaret) {
        const std::size_t at = positionAt(event->position().toPoint());
        editor_->select(at, at);
    }
    if (release.selectionDone)
        copyToSelectionClipboard();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, end] =
        boundaries_.wordAt(text_.buffer(), positionAt(event->position().toPoint()));
    editor_->select(start, end);
    copyToSelectionClipboard();
    pointer_.doubleClick(ViewPointOf(event->position().toPoint()));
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

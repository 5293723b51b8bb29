#include "ui/qt_text.h"
#include "ui/text_view/mime_text.h"
#include "ui/text_view/text_box.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

namespace quill
{

void TextBox::mousePressEvent(QMouseEvent* event)
{
    commitPreedit();
    const QPoint point = event->position().toPoint();
    // 1. The middle button pastes the primary selection where it is pressed.
    if (event->button() == Qt::MiddleButton) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            const std::size_t at = positionAt(point);
            editor().select(at, at);
            pasteFrom(clipboard->mimeData(QClipboard::Selection));
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // 2. The left button places the caret, selects or may start a drag.
    core_.pressed(point, (event->modifiers() & Qt::ShiftModifier) != 0);
}

void TextBox::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && core_.moved(event->position().toPoint()))
        startDrag();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    core_.released(event->position().toPoint(), event->button() == Qt::LeftButton);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        core_.doubleClicked(event->position().toPoint());
}

void TextBox::wheelEvent(QWheelEvent* event)
{
    if (mode() == Mode::Pad)
        return QAbstractScrollArea::wheelEvent(event);
    if (mode() == Mode::SingleLine)
        return event->ignore();
    // A field has no scroll bars; the wheel moves its rows.
    core_.wheel(event->angleDelta().y());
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
        core_.run([&](TextEditor& editor) { editor.replaceFromOutside(start, end - start, {}); });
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
    core_.run([&](TextEditor& editor) {
        dropped = editor.drop(at, ViewOf(TextOf(event->mimeData())),
                              fromHere && action == Qt::MoveAction);
    });
    if (!dropped) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

} // namespace quill

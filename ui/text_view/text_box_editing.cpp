/*
 * Turns key, clipboard, menu and input-method events of the widget into commands on a TextEditor,
 * and answers the input method's questions about the text. Keys go through core_.runKey, and the
 * other edits through core_.run with a lambda that is handed the editor. Line breaks are CR LF in
 * the text and LF in what is copied out, so both directions convert. Pre-edit text lives in the
 * renderer alone and enters the text only when it is committed.
 */
#include "core/text/line_breaks.h"
#include "ui/qt_text.h"
#include "ui/text_view/key_map.h"
#include "ui/text_view/mime_text.h"
#include "ui/text_view/text_box.h"

#include <algorithm>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace quill
{

namespace
{

// The surrounding text an input method is told of, on each side of the caret.
constexpr std::size_t kSurroundingWindow = 512;

} // namespace

// Keys -----------------------------------------------------------------------

bool TextBox::handleEditingKey(QKeyEvent* event)
{
    // The key is looked up first: one that maps to no command never reaches the core, and the
    // false result lets keyPressEvent pass it to the base class.
    const std::optional<KeyCommand> command = CommandOfKey(*event, mode() == Mode::SingleLine);
    return command && core_.runKey(*command, WithCrLfLineBreaks(ToText(event->text())));
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (handleEditingKey(event)) {
        event->accept();
        core_.restartBlink();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool TextBox::event(QEvent* event)
{
    // A scroll area's own paint event covers the widget around the viewport; the viewport's
    // painting arrives by another route, so returning here doesn't suppress the text.
    if (event->type() == QEvent::Paint && mode() == Mode::SingleLine) {
        paintPanel();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Editing keys go to the text box before any shortcut of the window.
        if (CommandOfKey(*static_cast<QKeyEvent*>(event), mode() == Mode::SingleLine)) {
            // Accepting the override makes Qt send the key on as an ordinary KeyPress instead of
            // triggering the shortcut.
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && !tabChangesFocus_) {
        // In the pad Tab is a character, not a move to the next control.
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event would use Tab to move the focus before keyPressEvent saw it, so it is
        // caught here. With Shift, Ctrl or Alt held, Tab still goes to the base class.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Deleting -----------------------------------------------------------------

void TextBox::deleteSelection()
{
    core_.run([](TextEditor& editor) { editor.deleteSelection(); });
}

// Clipboard, undo ------------------------------------------------------------

QMimeData* TextBox::outgoingData() const
{
    // The text, and its UTF-8 bytes as they are, so that a paste here or in
    // another copy of the program gets every character back.
    auto* mime = new QMimeData;
    const QString text = ToQString(WithLfLineBreaks(text_.selectedText()));
    mime->setText(text);
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
    return mime;
}

void TextBox::copy()
{
    // Without a selection the clipboard keeps what it held.
    if (text_.hasSelection())
        QGuiApplication::clipboard()->setMimeData(outgoingData());
}

void TextBox::cut()
{
    // Copying must come first, as the deletion removes the selection it reads. With nothing
    // selected both steps do nothing.
    copy();
    deleteSelection();
}

void TextBox::paste()
{
    pasteFrom(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

void TextBox::pasteFrom(const QMimeData* mime)
{
    // The clipboard's text goes into the box from where the clipboard holds
    // it, with no copy on the way.
    if (HasText(mime))
        insertFromOutside(ViewOf(TextOf(mime)));
}

void TextBox::undo()
{
    core_.run([](TextEditor& editor) { editor.undo(); });
}

void TextBox::redo()
{
    core_.run([](TextEditor& editor) { editor.redo(); });
}

QMenu* TextBox::createStandardContextMenu()
{
    // The entries and shortcuts of Qt's own text widgets.
    auto* menu = new QMenu(this);
    auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled,
                   void (TextBox::*slot)()) {
        QAction* action = menu->addAction(text, this, slot);
        action->setShortcut(QKeySequence(key));
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        return action;
    };
    const bool selected = text_.hasSelection();
    // The enabled states are taken once, as the menu is built; they don't follow later changes to
    // the text or clipboard.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    add(tr("&Undo"), QKeySequence::Undo, text_.canUndo(), &TextBox::undo);
    add(tr("&Redo"), QKeySequence::Redo, text_.canRedo(), &TextBox::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selected, &TextBox::cut);
    add(tr("&Copy"), QKeySequence::Copy, selected, &TextBox::copy);
    add(tr("&Paste"), QKeySequence::Paste, HasText(mime), &TextBox::paste);
    add(tr("Delete"), QKeySequence::Delete, selected, &TextBox::deleteSelection);
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, text_.size() > 0, &TextBox::selectAll);
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu has to outlive this call and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Input methods --------------------------------------------------------------

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // 1. The commit, and the text it replaces around the caret.
    core_.run([&](TextEditor& editor) {
        // The start is an offset from the caret: with the caret at 10, start -3 and length 3
        // replace units 7 to 10. An event that only updates the pre-edit text has zeros and an
        // empty commit, and leaves the text alone.
        editor.commitInput(event->replacementStart(),
                           static_cast<std::size_t>(std::max(0, event->replacementLength())),
                           ToText(event->commitString()));
    });
    // 2. The pre-edit text shows at the caret until it is committed.
    const QString preedit = event->preeditString();
    // Without a Cursor attribute the caret shows after the last pre-edit character.
    int cursor = static_cast<int>(preedit.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            cursor = attribute.start;
    core_.renderer().setPreedit(preedit, cursor);
    event->accept();
    viewport()->update();
}

void TextBox::commitPreedit()
{
    if (core_.renderer().preedit().isEmpty())
        return;
    // The input method may answer at once through inputMethodEvent, which inserts the text and
    // clears the pre-edit. The second check then returns, or the text would go in twice.
    QGuiApplication::inputMethod()->commit();
    if (core_.renderer().preedit().isEmpty())
        return;
    QGuiApplication::inputMethod()->reset();
    // Read before the next line clears it.
    const Text composed = ToText(core_.renderer().preedit());
    core_.renderer().setPreedit({}, 0);
    core_.run([&](TextEditor& editor) { editor.type(WithCrLfLineBreaks(composed)); });
    viewport()->update();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const std::size_t caret = text_.caret();
    const LineWindow around = AroundInLine(text_.buffer(), caret, kSurroundingWindow);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return static_cast<int>(mode() == Mode::SingleLine ? Qt::ImhNone : Qt::ImhMultiLine);
    case Qt::ImCursorRectangle:
        // From the viewport's coordinates to the widget's.
        return caretRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        // Counted from the start of the surrounding text, not of the document: if that starts at
        // 488, a caret at 1000 is reported as 512.
        return static_cast<qlonglong>(caret - around.start);
    case Qt::ImAnchorPosition:
        // An anchor outside the surrounding text is pinned to its nearer edge, so a selection
        // starting far before it gives 0.
        return static_cast<qlonglong>(
            std::clamp(text_.anchor(), around.start,
                       around.start + static_cast<std::size_t>(around.text.size())) -
            around.start);
    case Qt::ImSurroundingText:
        return around.text;
    case Qt::ImTextBeforeCursor:
        return around.text.left(static_cast<qsizetype>(caret - around.start));
    case Qt::ImTextAfterCursor:
        return around.text.mid(static_cast<qsizetype>(caret - around.start));
    case Qt::ImCurrentSelection:
        return ToQString(text_.selectedText());
    case Qt::ImAbsolutePosition:
        return static_cast<qlonglong>(caret);
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace quill

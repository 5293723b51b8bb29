#pragma once

#include "core/text/editable_text.h"
#include "ui/text_view/advance_tables.h"
#include "ui/text_view/editor_core.h"

#include <memory>
#include <optional>
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>

class QMenu;
class QScrollBar;
class QTextLayout;
class QMimeData;

namespace quill
{

// A text box made for megabyte lines. It shows an EditableText and lays out
// only what is in view: rows come from LineGeometry's advances and marks, and
// only the visible slice of a row, with some context on each side, is shaped
// and drawn. A caret blink or a repaint costs what is visible, whatever the
// text holds.
//
// The widget turns events into calls on its EditorCore, which holds the
// layout, the commands, the scroll position, the blink, the mouse's state
// and the repaint plan, and hosts it: the viewport, the scroll bars, the
// timers, the clipboard, drag and drop, input methods and assistive tools.
//
// As the pad it does not wrap and has both scroll bars; as a tool window's
// multi-line field it wraps anywhere, has no scroll bars, and scrolls to keep
// the caret in view; as a single-line field it holds the whole text in one
// row (line breaks show as their control pictures) that scrolls sideways. Text coming in (typed,
// pasted, dropped, from an input method or an assistive tool) has its line breaks made CR LF; text
// going out (copy, drag) has LF line breaks; every other character stays as it is.
class TextBox : public QAbstractScrollArea, private TextListener, private EditorHost
{
    Q_OBJECT

public:
    using Mode = EditorMode;

    // A text box on a text of its own, measuring with the table of its font
    // from tables.
    TextBox(Mode mode, AdvanceTables& tables, QWidget* parent = nullptr);
    // A text box on the text given, such as the pad's model.
    TextBox(std::unique_ptr<EditableText> text, Mode mode, AdvanceTables& tables,
            QWidget* parent = nullptr);
    // The same in a font of its own from the start, which it measures at
    // once instead of measuring first the font its parent would give it.
    TextBox(std::unique_ptr<EditableText> text, Mode mode, AdvanceTables& tables, const QFont& font,
            QWidget* parent = nullptr);
    ~TextBox() override;

    Mode mode() const { return core_.mode(); }
    EditableText& model() { return text_; }
    const EditableText& model() const { return text_; }
    // Sets the text exactly as given, forgets the undo history and puts the
    // caret at the start.
    void setText(TextView text) { core_.setText(text); }
    // The same, the text taken in its own memory, and the text before given
    // back in its own: a field of megabytes is not copied.
    Text exchangeText(Text&& text) { return core_.exchangeText(std::move(text)); }
    // Replaces the selection by text from outside, its line breaks made CR LF.
    void insertFromOutside(TextView text);
    // Replaces count units at position by text from outside.
    void replaceFromOutside(std::size_t position, std::size_t count, TextView text);

    void setTabChangesFocus(bool changes) { tabChangesFocus_ = changes; }

    // Geometry in the viewport's coordinates.
    QRect caretRect() const { return core_.caretRect(); }
    QRect characterRect(std::size_t position) const { return core_.characterRect(position); }
    // The row on screen that holds position.
    Row rowAt(std::size_t position) const { return core_.rowAt(position); }
    std::size_t positionAt(QPoint point) const { return core_.positionAt(point); }
    void ensureCaretVisible() { core_.ensureCaretVisible(); }
    // The x of the view's left edge in the text's own pixels.
    double horizontalOffset() const { return core_.horizontalOffset(); }
    // The width of the widest line, without wrapping.
    double contentWidth() const { return core_.contentWidth(); }

    // The editing commands, and the boundaries they move by.
    TextEditor& editor() { return core_.editor(); }
    const TextEditor& editor() const { return core_.editor(); }

    QMenu* createStandardContextMenu();
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll() { core_.selectAll(); }
    void undo();
    void redo();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // EditorHost: the viewport, its scroll bars, the timers and the clipboard.
    QSize viewSize() const override;
    double devicePixelRatio() const override;
    void invalidate(const QRect& area) override;
    void invalidateAll() override;
    void scrollPixels(int dx, const QRect& area) override;
    void setBarRange(ScrollBar bar, const BarRange& range) override;
    void setBarValue(ScrollBar bar, int value, bool quiet) override;
    int barLength(ScrollBar bar) const override;
    void startEditorTimer(EditorTimer timer, int interval) override;
    void stopEditorTimer(EditorTimer timer) override;
    bool viewHasFocus() const override { return hasFocus(); }
    void copyToClipboard() override { copy(); }
    void pasteClipboard() override { paste(); }
    void claimSelection() override;
    void caretMoved() override;
    QBasicTimer& timerOf(EditorTimer timer);
    QScrollBar* barOf(ScrollBar bar) const;

    // TextListener: assistive tools and input methods are told of changes.
    void textAboutToChange(const TextChange& change) override;
    void textChanged(const TextChange& change) override;
    void selectionChanged() override;
    void caretRevealed() override {}

    TextBox(std::unique_ptr<EditableText> text, Mode mode, AdvanceTables& tables,
            const std::optional<QFont>& font, QWidget* parent);
    void setUp(const std::optional<QFont>& font);
    void fontChanged();
    bool handleEditingKey(QKeyEvent* event);
    void pasteFrom(const QMimeData* mime);
    void startDrag();
    // The selection as it leaves the box for the clipboard or a drag, with
    // the platform's line breaks.
    QMimeData* outgoingData() const;
    // Ends a composition that is under way: the input method is asked to
    // commit it, and what it leaves goes in as typed, as a line edit does.
    void commitPreedit();
    void paintPanel();

    std::unique_ptr<EditableText> owned_;
    EditableText& text_;
    AdvanceTables& tables_;
    QBasicTimer blinkTimer_;
    QBasicTimer autoScrollTimer_;
    QBasicTimer multiClickTimer_;
    EditorCore core_;
    bool tabChangesFocus_ = false;
    // The set-up measures the font the box has when it ends, and every
    // change of font after that.
    bool measuresFonts_ = false;
    // What an edit is about to remove, for assistive tools.
    QString removedText_;
    std::size_t dropCaret_ = SIZE_MAX;
};

} // namespace quill

#pragma once

#include "core/editor/caret_blink.h"
#include "core/editor/pointer_machine.h"
#include "core/text/editable_text.h"
#include "ui/text_view/advance_tables.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/qt_text_boundaries.h"
#include "ui/text_view/repaint_plan.h"
#include "ui/text_view/row_renderer.h"
#include "ui/text_view/text_editor.h"
#include "ui/text_view/text_scroller.h"
#include "ui/text_view/view_host.h"
#include "ui/text_view/view_placement.h"

#include <memory>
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
// The widget turns events into the commands of its TextEditor; its
// RowRenderer draws rows and places characters, and its TextScroller decides
// which rows show.
//
// As the pad it does not wrap and has both scroll bars; as a tool window's
// multi-line field it wraps anywhere, has no scroll bars, and scrolls to keep
// the caret in view; as a single-line field it holds the whole text in one
// row (line breaks show as their control pictures) that scrolls sideways. Text coming in (typed,
// pasted, dropped, from an input method or an assistive tool) has its line breaks made CR LF; text
// going out (copy, drag) has LF line breaks; every other character stays as it is.
class TextBox : public QAbstractScrollArea, private TextListener, private ViewHost
{
    Q_OBJECT

public:
    enum class Mode {
        Pad,        // no wrapping, both scroll bars
        MultiLine,  // wraps anywhere, no scroll bars
        SingleLine, // one row that scrolls sideways, no scroll bars
    };

    // A text box on a text of its own, measuring with the table of its font
    // from tables.
    TextBox(Mode mode, AdvanceTables& tables, QWidget* parent = nullptr);
    // A text box on the text given, such as the pad's model.
    TextBox(std::unique_ptr<EditableText> text, Mode mode, AdvanceTables& tables,
            QWidget* parent = nullptr);
    ~TextBox() override;

    Mode mode() const { return mode_; }
    EditableText& model() { return text_; }
    const EditableText& model() const { return text_; }
    // Sets the text exactly as given, forgets the undo history and puts the
    // caret at the start.
    void setText(TextView text);
    // Replaces the selection by text from outside, its line breaks made CR LF.
    void insertFromOutside(TextView text);
    // Replaces count units at position by text from outside.
    void replaceFromOutside(std::size_t position, std::size_t count, TextView text);

    void setTabChangesFocus(bool changes) { tabChangesFocus_ = changes; }

    // Geometry in the viewport's coordinates.
    QRect caretRect() const;
    QRect characterRect(std::size_t position) const;
    // The row on screen that holds position.
    Row rowAt(std::size_t position) const { return geometry_->rowAt(position); }
    std::size_t positionAt(QPoint point) const;
    void ensureCaretVisible();
    // The x of the view's left edge in the text's own pixels.
    double horizontalOffset() const;
    // The width of the widest line, without wrapping.
    double contentWidth() const { return scroller_.contentWidth(); }

    // The editing commands, and the boundaries they move by.
    TextEditor& editor() { return *editor_; }
    const TextEditor& editor() const { return *editor_; }

    QMenu* createStandardContextMenu();
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();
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
    using Move = TextEditor::Move;

    // ViewHost: the viewport, its scroll bars and the timers.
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
    QBasicTimer& timerOf(EditorTimer timer);
    QScrollBar* barOf(ScrollBar bar) const;

    // TextListener
    void textAboutToChange(const TextChange& change) override;
    void textChanged(const TextChange& change) override;
    void selectionChanged() override;
    void caretRevealed() override;

    void setUp();
    void tellAssistiveTools(const TextChange& change);
    static bool watched();
    void fontChanged();
    int visibleRows() const;
    // False where the move means nothing here, as Up in a single row.
    bool moveCaret(Move move, bool select);
    bool handleEditingKey(QKeyEvent* event);
    // Runs an editing command, then brings the caret into view.
    template <typename Command> void run(Command command)
    {
        command(*editor_);
        ensureCaretVisible();
    }
    void copyToSelectionClipboard();
    void pasteFrom(const QMimeData* mime);
    void startDrag();
    // The selection as it leaves the box for the clipboard or a drag, with
    // the platform's line breaks.
    QString outgoingSelection() const;
    QMimeData* outgoingData() const;
    void restartBlink();
    Row caretRow() const { return editor_->caretRow(); }
    // Ends a composition that is under way: the input method is asked to
    // commit it, and what it leaves goes in as typed, as a line edit does.
    void commitPreedit();
    void paintPanel();

    std::unique_ptr<EditableText> owned_;
    EditableText& text_;
    Mode mode_;
    AdvanceTables& tables_;
    std::shared_ptr<const CharAdvances> advances_;
    std::unique_ptr<LineGeometry> geometry_;
    QtTextBoundaries boundaries_;
    std::unique_ptr<TextEditor> editor_;
    std::size_t lineCount_ = 1;
    ViewOffset offset_;
    RowRenderer renderer_;
    TextScroller scroller_;
    RepaintPlan repaint_;
    ViewPlacement placement_;
    bool tabChangesFocus_ = false;

    QString removedText_;
    QBasicTimer blinkTimer_;
    QBasicTimer autoScrollTimer_;
    QBasicTimer multiClickTimer_;
    CaretBlink blink_{*this};
    PointerMachine pointer_;
    std::size_t dropCaret_ = SIZE_MAX;
};

} // namespace quill

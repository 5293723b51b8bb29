#pragma once

#include "core/editor/caret_blink.h"
#include "core/editor/pointer_machine.h"
#include "core/text/editable_text.h"
#include "ui/text_view/char_advances.h"
#include "ui/text_view/key_map.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/qt_text_boundaries.h"
#include "ui/text_view/repaint_plan.h"
#include "ui/text_view/row_renderer.h"
#include "ui/text_view/text_editor.h"
#include "ui/text_view/text_scroller.h"
#include "ui/text_view/view_host.h"
#include "ui/text_view/view_placement.h"

#include <memory>
#include <QFont>
#include <QPoint>
#include <QRect>

class QPainter;
class QPalette;
class QRegion;

namespace quill
{

enum class EditorMode {
    Pad,        // no wrapping, both scroll bars
    MultiLine,  // wraps anywhere, no scroll bars
    SingleLine, // one row that scrolls sideways, no scroll bars
};

// What an editor asks of its widget beyond the view: whether it has the
// focus, the clipboard and the primary selection, and the input method told
// that the caret moved.
class EditorHost : public ViewHost
{
public:
    virtual bool viewHasFocus() const = 0;
    // The selection goes on the clipboard; the clipboard's text replaces
    // the selection; the selection goes on the primary selection, where the
    // platform has one.
    virtual void copyToClipboard() = 0;
    virtual void pasteClipboard() = 0;
    virtual void claimSelection() = 0;
    virtual void caretMoved() = 0;

protected:
    ~EditorHost() = default;
};

// A text box without its widget: the layout, the editing commands, the
// scroll position, the caret's blink, the mouse's clicks and drags, the
// repaint plan and where everything is drawn. The widget turns its events
// into these calls, hosts the view, and paints through paint().
class EditorCore final : private TextListener
{
public:
    EditorCore(EditorHost& host, EditableText& text, EditorMode mode, int dragDistance,
               int multiClickTime);
    ~EditorCore();
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;

    EditorMode mode() const { return mode_; }
    TextEditor& editor() { return *editor_; }
    const TextEditor& editor() const { return *editor_; }
    RowRenderer& renderer() { return renderer_; }
    const TextBoundaries& boundaries() const { return boundaries_; }

    // Lays the text out anew in the font that advances measure.
    void setFont(std::shared_ptr<const CharAdvances> advances, const QFont& font);
    // The view was resized.
    void viewResized();
    // The user moved a scroll bar to value.
    void barMoved(ScrollBar bar, int value) { scroller_.barMoved(bar, value); }
    // The horizontal bar is about to be used: its range put off is set.
    void takeUpRange() { scroller_.takeUpRange(); }
    // The wheel turned by delta, in eighths of a degree, in a field's rows.
    void wheel(int delta) { scroller_.wheel(delta); }

    // Sets the text exactly as given, the caret at the start (at the end in
    // a single row), the view at the text's start.
    void setText(TextView text);
    // The same, the text taken in its own memory, and the text before given
    // back in its own.
    Text exchangeText(Text&& text);
    // Runs an editing command, then brings the caret into view.
    template <typename Command> void run(Command command)
    {
        command(*editor_);
        ensureCaretVisible();
    }
    // Runs a key's command, typed the key's text; false where it means
    // nothing here, as Up in a single row.
    bool runKey(const KeyCommand& command, TextView typed);
    bool moveCaret(TextEditor::Move move, bool select);
    void selectAll();
    void ensureCaretVisible();

    // The left button's presses, moves and releases, and double clicks,
    // at points in the view. moved() is true where a drag of the
    // selection starts.
    void pressed(QPoint point, bool extending);
    bool moved(QPoint point);
    void released(QPoint point, bool leftButton);
    void doubleClicked(QPoint point);
    // A timer ticked; cursor is where the mouse is in the view.
    void tick(EditorTimer timer, QPoint cursor);
    // The focus came or went; the blink starts over or stops.
    void focusChanged(bool focused);
    // The caret shows at once and blinks from now, as after a key.
    void restartBlink();

    // Draws the rows that meet area, and the caret where it shows, or the
    // mark where a drop would go (at dropAt, SIZE_MAX for none); region is
    // what the paint shows.
    void paint(QPainter& painter, const QRect& area, const QRegion& region, const QPalette& colours,
               std::size_t dropAt);

    Row caretRow() const { return editor_->caretRow(); }
    Row rowAt(std::size_t position) const { return geometry_->rowAt(position); }
    QRect caretRect() const { return placement_.caretRect(caretRow(), text_.caret()); }
    QRect characterRect(std::size_t position) const { return placement_.characterRect(position); }
    std::size_t positionAt(QPoint point) const { return placement_.positionAt(point); }
    double horizontalOffset() const { return offset_.x; }
    double contentWidth() const { return scroller_.contentWidth(); }

private:
    // Puts a new text in, by put, and the caret and the view at its start.
    template <typename Put> void putText(Put put);
    void textAboutToChange(const TextChange& change) override;
    void textChanged(const TextChange& change) override;
    void selectionChanged() override;
    void caretRevealed() override { ensureCaretVisible(); }
    void setWrapWidth();
    // The scroll bars follow a widest line that changed as it was measured.
    void followWidest();
    // Scrolls by the page for a page move, and says how many rows the caret goes.
    int pageRows(bool down);
    // Ctrl+K, and in a single row Ctrl+U: to the line's end, or the whole line.
    void deleteLine(bool whole);

    EditorHost& host_;
    EditableText& text_;
    EditorMode mode_;
    std::shared_ptr<const CharAdvances> advances_;
    std::unique_ptr<LineGeometry> geometry_;
    QtTextBoundaries boundaries_;
    // Made after this listens to the text, so that this hears of each
    // change first.
    std::unique_ptr<TextEditor> editor_;
    std::size_t lineCount_ = 1;
    // setText is putting a new text in, the caret not yet placed.
    bool settingText_ = false;
    ViewOffset offset_;
    RowRenderer renderer_;
    TextScroller scroller_;
    RepaintPlan repaint_;
    ViewPlacement placement_;
    CaretBlink blink_;
    PointerMachine pointer_;
};

} // namespace quill

#include "ui/text_view/editor_core.h"

#include <algorithm>
#include <climits>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QScopeGuard>
#include <QStyleHints>

namespace quill
{

namespace
{

TextScroller::Scrolling ScrollingOf(EditorMode mode)
{
    switch (mode) {
    case EditorMode::Pad:
        return TextScroller::Scrolling::Bars;
    case EditorMode::MultiLine:
        return TextScroller::Scrolling::Rows;
    case EditorMode::SingleLine:
        break;
    }
    return TextScroller::Scrolling::Sideways;
}

} // namespace

EditorCore::EditorCore(EditorHost& host, EditableText& text, EditorMode mode, int dragDistance,
                       int multiClickTime)
    : host_(host), text_(text), mode_(mode), renderer_(text_, host_, offset_),
      scroller_(host_, text_.buffer(), renderer_, offset_, ScrollingOf(mode)),
      repaint_(host_, text_, renderer_, scroller_),
      placement_(text_, boundaries_, renderer_, scroller_, offset_), blink_(host_),
      pointer_(host_, dragDistance, multiClickTime)
{
    if (mode_ == EditorMode::SingleLine)
        text_.keepOneLine();
    text_.addListener(this);
    editor_ = std::make_unique<TextEditor>(text_, boundaries_, mode_ == EditorMode::SingleLine);
    editor_->setPlacement(placement_);
    lineCount_ = text_.buffer().lineCount();
}

EditorCore::~EditorCore()
{
    editor_.reset();
    text_.removeListener(this);
}

void EditorCore::setWrapWidth()
{
    // A multi-line box wraps at the view's width less its margins and the
    // caret, and never at nothing.
    if (mode_ == EditorMode::MultiLine)
        geometry_->setWrapWidth(std::max(1, host_.viewSize().width() - kTextFrameWidth));
}

void EditorCore::setFont(std::shared_ptr<const CharAdvances> advances, const QFont& font)
{
    auto geometry = std::make_unique<LineGeometry>(text_.buffer(), *advances);
    std::swap(geometry_, geometry);
    setWrapWidth();
    geometry_->reset();
    editor_->setGeometry(*geometry_);
    renderer_.setLayout(*geometry_, *advances, font);
    scroller_.setGeometry(*geometry_);
    repaint_.setGeometry(*geometry_);
    placement_.setGeometry(*geometry_);
    advances_ = std::move(advances);
    scroller_.updateBars();
    host_.invalidateAll();
}

void EditorCore::viewResized()
{
    setWrapWidth();
    scroller_.updateBars();
}

void EditorCore::setText(TextView text)
{
    putText([&] { text_.setText(text); });
}

Text EditorCore::exchangeText(Text&& text)
{
    Text before;
    putText([&] { before = text_.exchangeText(std::move(text)); });
    return before;
}

template <typename Put> void EditorCore::putText(Put put)
{
    // Until placed below, the caret stands at the new text's end, where
    // looking for its place would measure a long last line all through.
    {
        settingText_ = true;
        const auto placing = qScopeGuard([this] { settingText_ = false; });
        put();
    }
    // A single-line box leaves the caret at the end, a multi-line one at the start.
    text_.setCaret(mode_ == EditorMode::SingleLine ? text_.size() : 0);
    selectionChanged();
    scroller_.reset();
    ensureCaretVisible();
}

// The text model tells of every change ------------------------------------

void EditorCore::textAboutToChange(const TextChange& change)
{
    repaint_.textAboutToChange(change);
    geometry_->textAboutToChange(change);
}

void EditorCore::textChanged(const TextChange& change)
{
    // 1. Move the marks and widths along with the text.
    const std::size_t oldLineCount = lineCount_;
    geometry_->textChanged(change, lineCount_);
    lineCount_ = text_.buffer().lineCount();
    renderer_.textChanged(text_.buffer().lineOf(change.position),
                          text_.buffer().lineOf(change.position + change.inserted),
                          lineCount_ != oldLineCount);
    // 2. The first shown row keeps its place in the text.
    scroller_.textChanged(change);
    // 3. Ranges and repaint.
    scroller_.updateBars();
    repaint_.textChanged(change, oldLineCount);
}

void EditorCore::selectionChanged()
{
    if (settingText_)
        return;
    restartBlink();
    // A wrapping box draws itself whole when the caret moves, so the caret's
    // place, which in a long line may take wrapping every row before it
    // (as when a new text puts the caret at its end for a moment), is not
    // looked for there.
    repaint_.selectionChanged(geometry_->wraps() ? QRect() : caretRect());
}

// Commands -------------------------------------------------------------------

void EditorCore::ensureCaretVisible()
{
    // A scroll draws the view again; the caret's own place is drawn as it moves.
    scroller_.reveal(caretRow(), text_.caret());
    followWidest();
    host_.caretMoved();
}

void EditorCore::followWidest()
{
    // A huge line's foretold width gave way to its own as the view reached
    // its far part: the horizontal bar's range follows.
    if (geometry_->takeWidestCorrected())
        scroller_.updateBars();
}

bool EditorCore::moveCaret(TextEditor::Move move, bool select)
{
    // 1. The move, where it means something here; a page move scrolls by
    // the page first.
    const bool page = move == TextEditor::Move::PageUp || move == TextEditor::Move::PageDown;
    if (!editor_->move(move, select, page ? pageRows(move == TextEditor::Move::PageDown) : 0))
        return false;
    // 2. The caret in view, and a selection on the primary selection.
    ensureCaretVisible();
    if (select)
        host_.claimSelection();
    return true;
}

int EditorCore::pageRows(bool down)
{
    // The caret keeps its place on screen as the view scrolls by the page,
    // as in Qt's plain text editor, where the text's first row stands a
    // margin lower than a scrolled view's: a move from the text's start
    // goes one row further, and one to it one row less far.
    if (mode_ == EditorMode::SingleLine)
        return 0;
    scroller_.reveal(caretRow(), text_.caret());
    const bool fromStart = scroller_.atTextStart();
    const int scrolled = std::max(0, scroller_.scrollPage(down ? 1 : -1));
    // A view that cannot scroll takes the caret to the first or last row.
    if (scrolled == 0)
        return INT_MAX;
    return scrolled + ((down ? fromStart : scroller_.atTextStart()) ? 1 : 0);
}

void EditorCore::selectAll()
{
    editor_->selectAll();
    host_.claimSelection();
}

bool EditorCore::runKey(const KeyCommand& command, TextView typed)
{
    using Kind = KeyCommand::Kind;
    switch (command.kind) {
    case Kind::Move:
        return moveCaret(command.move, command.select);
    case Kind::SelectAll:
        selectAll();
        break;
    case Kind::Copy:
        host_.copyToClipboard();
        break;
    case Kind::Cut:
        host_.copyToClipboard();
        run([](TextEditor& editor) { editor.deleteSelection(); });
        break;
    case Kind::Paste:
        host_.pasteClipboard();
        break;
    case Kind::Undo:
        run([](TextEditor& editor) { editor.undo(); });
        break;
    case Kind::Redo:
        run([](TextEditor& editor) { editor.redo(); });
        break;
    case Kind::DeleteWordBackward:
    case Kind::DeleteBackward:
        run([&](TextEditor& editor) {
            editor.deleteBackward(command.kind == Kind::DeleteWordBackward);
        });
        break;
    case Kind::DeleteWordForward:
    case Kind::DeleteForward:
        run([&](TextEditor& editor) {
            editor.deleteForward(command.kind == Kind::DeleteWordForward);
        });
        break;
    case Kind::DeleteToLineEnd:
    case Kind::DeleteLine:
        deleteLine(command.kind == Kind::DeleteLine);
        break;
    case Kind::LineBreak:
        run([](TextEditor& editor) { editor.insertLineBreak(); });
        break;
    case Kind::Type:
        run([&](TextEditor& editor) { editor.type(typed); });
        break;
    }
    return true;
}

void EditorCore::deleteLine(bool whole)
{
    // A single row takes what it deletes to the clipboard, as a line edit
    // does; a multi-line box deletes to the end of the caret's line.
    if (mode_ != EditorMode::SingleLine)
        return run([](TextEditor& editor) { editor.deleteToLineEnd(); });
    editor_->select(whole ? 0 : text_.caret(), text_.size());
    if (text_.hasSelection())
        host_.copyToClipboard();
    run([](TextEditor& editor) { editor.deleteSelection(); });
}

// The mouse ------------------------------------------------------------------

void EditorCore::pressed(QPoint point, bool extending)
{
    const std::size_t at = positionAt(point);
    const bool inSelection =
        text_.hasSelection() && at >= text_.selectionStart() && at < text_.selectionEnd();
    switch (pointer_.press({point.x(), point.y()}, inSelection, extending)) {
    case PointerMachine::Press::SelectLine: {
        const std::size_t line = text_.buffer().lineOf(at);
        editor_->select(text_.buffer().lineStart(line), text_.buffer().lineNext(line));
        host_.claimSelection();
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

bool EditorCore::moved(QPoint point)
{
    const bool inView = QRect(QPoint(0, 0), host_.viewSize()).contains(point);
    switch (pointer_.move({point.x(), point.y()}, inView)) {
    case PointerMachine::Move::None:
        break;
    case PointerMachine::Move::StartDrag:
        return true;
    case PointerMachine::Move::Select:
        editor_->select(text_.anchor(), positionAt(point));
        ensureCaretVisible();
        break;
    }
    return false;
}

void EditorCore::released(QPoint point, bool leftButton)
{
    const PointerMachine::Release release = pointer_.release(leftButton);
    // A click in the selection without a drag places the caret there.
    if (release.placeCaret) {
        const std::size_t at = positionAt(point);
        editor_->select(at, at);
    }
    if (release.selectionDone)
        host_.claimSelection();
}

void EditorCore::doubleClicked(QPoint point)
{
    const auto [start, end] = boundaries_.wordAt(text_.buffer(), positionAt(point));
    editor_->select(start, end);
    host_.claimSelection();
    pointer_.doubleClick({point.x(), point.y()});
}

// Timers and the focus ---------------------------------------------------------

void EditorCore::tick(EditorTimer timer, QPoint cursor)
{
    switch (timer) {
    case EditorTimer::Blink:
        blink_.tick();
        // Only the caret's own rectangle is drawn again.
        host_.invalidate(caretRect().adjusted(-1, 0, 1, 0));
        break;
    case EditorTimer::AutoScroll: {
        editor_->select(text_.anchor(), positionAt(cursor));
        ensureCaretVisible();
        // How far past the view's edges the mouse is, across or down.
        const QSize size = host_.viewSize();
        const int down = std::max(cursor.y(), size.height() - 1 - cursor.y()) - size.height();
        const int across = std::max(cursor.x(), size.width() - 1 - cursor.x()) - size.width();
        pointer_.autoScrollTicked(std::max(down, across));
        break;
    }
    case EditorTimer::MultiClick:
        pointer_.multiClickTimeOver();
        break;
    }
}

void EditorCore::restartBlink()
{
    blink_.restart(host_.viewHasFocus(), QGuiApplication::styleHints()->cursorFlashTime());
}

void EditorCore::focusChanged(bool focused)
{
    if (focused)
        restartBlink();
    else
        blink_.stop();
    host_.invalidateAll();
}

// Painting -----------------------------------------------------------------

void EditorCore::paint(QPainter& painter, const QRect& area, const QRegion& region,
                       const QPalette& colours, std::size_t dropAt)
{
    // 1. Each row that meets the area, from the top row down, and the rows
    // next to it whose ink may reach over their edge into it, as marks
    // stacked on a letter do.
    Row row = scroller_.topRow();
    for (int y = scroller_.textTop(); y < host_.viewSize().height();) {
        const RowRenderer::Metrics metrics = renderer_.metrics(row);
        const int bottom = y + metrics.height;
        const bool meets = bottom > area.top() && y <= area.bottom();
        const bool borders =
            bottom + metrics.height > area.top() && y - metrics.height <= area.bottom();
        if (meets || (borders && !renderer_.keepsInkInRow(row)))
            renderer_.paint(painter, area, row, y, metrics, colours);
        if (y > area.bottom() || !geometry_->next(row))
            break;
        y = bottom;
    }
    // 2. The caret, or where a drop would go.
    const bool showCaret = host_.viewHasFocus() && blink_.on();
    if (showCaret || dropAt != SIZE_MAX) {
        const QRect caret = dropAt != SIZE_MAX ? placement_.dropRect(dropAt) : caretRect();
        painter.fillRect(caret, colours.color(QPalette::Text));
        // Where it shows is where a move, or the pixels moved by an edit,
        // must draw over it; however the view has scrolled since.
        if (region.intersects(caret))
            repaint_.caretDrawn(caret);
    }
    // 3. The bars, where the rows drawn measured a huge line to its end.
    followWidest();
}

} // namespace quill

#include "ui/text_view/text_box.h"

#include "ui/qt_text.h"
#include "ui/text_view/text_box_accessible.h"

#include <algorithm>
#include <cmath>
#include <QAccessible>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

namespace quill
{

namespace
{

TextScroller::Scrolling ScrollingOf(TextBox::Mode mode)
{
    switch (mode) {
    case TextBox::Mode::Pad:
        return TextScroller::Scrolling::Bars;
    case TextBox::Mode::MultiLine:
        return TextScroller::Scrolling::Rows;
    case TextBox::Mode::SingleLine:
        break;
    }
    return TextScroller::Scrolling::Sideways;
}

// Where a multi-line box wraps: the viewport's width less its margins and
// the caret, and never nothing.
int WrapWidth(const QWidget& viewport)
{
    return std::max(1, viewport.width() - kTextFrameWidth);
}

} // namespace

TextBox::TextBox(Mode mode, AdvanceTables& tables, QWidget* parent)
    : QAbstractScrollArea(parent), owned_(std::make_unique<EditableText>()), text_(*owned_),
      mode_(mode), tables_(tables), renderer_(text_, *this, offset_),
      scroller_(*this, text_.buffer(), renderer_, offset_, ScrollingOf(mode)),
      repaint_(*this, text_, renderer_, scroller_),
      placement_(text_, boundaries_, renderer_, scroller_, offset_),
      pointer_(*this, QGuiApplication::styleHints()->startDragDistance(),
               QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    setUp();
}

TextBox::TextBox(std::unique_ptr<EditableText> text, Mode mode, AdvanceTables& tables,
                 QWidget* parent)
    : QAbstractScrollArea(parent), owned_(std::move(text)), text_(*owned_), mode_(mode),
      tables_(tables), renderer_(text_, *this, offset_),
      scroller_(*this, text_.buffer(), renderer_, offset_, ScrollingOf(mode)),
      repaint_(*this, text_, renderer_, scroller_),
      placement_(text_, boundaries_, renderer_, scroller_, offset_),
      pointer_(*this, QGuiApplication::styleHints()->startDragDistance(),
               QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    setUp();
}

TextBox::~TextBox()
{
    editor_.reset();
    text_.removeListener(this);
}

void TextBox::setUp()
{
    InstallTextBoxAccessibility();
    if (mode_ == Mode::SingleLine) {
        // A single-line box draws the style's line-edit panel, whose frame
        // shows the focus, as Qt's line edits do.
        setFrameStyle(QFrame::NoFrame);
        setAttribute(Qt::WA_Hover);
        QStyleOptionFrame panel;
        panel.initFrom(this);
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
        setViewportMargins(frame, frame, frame, frame);
    } else {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    const Qt::ScrollBarPolicy bars =
        mode_ == Mode::Pad ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (mode_ == Mode::SingleLine)
        text_.keepOneLine();
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    // The bars follow the scroller, which starts with nothing to scroll. A
    // range put off is taken up as the bar is used: an action has already
    // moved the handle within the old range, which setting the range would
    // undo, so the move is made again within the new one.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    QScrollBar* horizontal = horizontalScrollBar();
    connect(horizontal, &QAbstractSlider::actionTriggered, this, [this, horizontal](int action) {
        const int position = horizontal->sliderPosition();
        const int maximum = horizontal->maximum();
        scroller_.takeUpRange();
        if (horizontal->maximum() != maximum)
            horizontal->setSliderPosition(
                action == QAbstractSlider::SliderToMaximum ? horizontal->maximum() : position);
    });
    connect(horizontal, &QAbstractSlider::sliderPressed, this, [this] { scroller_.takeUpRange(); });
    text_.addListener(this);
    editor_ = std::make_unique<TextEditor>(text_, boundaries_, mode_ == Mode::SingleLine);
    editor_->setPlacement(placement_);
    lineCount_ = text_.buffer().lineCount();
    fontChanged();
}

void TextBox::fontChanged()
{
    std::shared_ptr<const CharAdvances> advances = tables_.forFont(font());
    auto geometry = std::make_unique<LineGeometry>(text_.buffer(), *advances);
    if (mode_ == Mode::MultiLine)
        geometry->setWrapWidth(WrapWidth(*viewport()));
    geometry->reset();
    editor_->setGeometry(*geometry);
    renderer_.setLayout(*geometry, *advances, font());
    scroller_.setGeometry(*geometry);
    repaint_.setGeometry(*geometry);
    placement_.setGeometry(*geometry);
    geometry_ = std::move(geometry);
    advances_ = std::move(advances);
    scroller_.updateBars();
    viewport()->update();
}

void TextBox::setText(TextView text)
{
    text_.setText(text);
    // A single-line box leaves the caret at the end, a multi-line one at the start.
    text_.setCaret(mode_ == Mode::SingleLine ? text_.size() : 0);
    scroller_.reset();
    ensureCaretVisible();
}

void TextBox::insertFromOutside(TextView text)
{
    run([&](TextEditor& editor) { editor.insertFromOutside(text); });
}

void TextBox::replaceFromOutside(std::size_t position, std::size_t count, TextView text)
{
    run([&](TextEditor& editor) { editor.replaceFromOutside(position, count, text); });
}

// The text model tells of every change ------------------------------------

bool TextBox::watched()
{
    return AccessibilityListens();
}

void TextBox::textAboutToChange(const TextChange& change)
{
    repaint_.textAboutToChange(change);
    geometry_->textAboutToChange(change);
    // Assistive tools are told what went, so it is kept until the change is made.
    removedText_.clear();
    if (watched() && change.removed > 0)
        removedText_ = ToQString(text_.buffer().view(change.position, change.removed));
}

void TextBox::textChanged(const TextChange& change)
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
    // 3. Ranges, repaint, and assistive tools.
    scroller_.updateBars();
    repaint_.textChanged(change, oldLineCount);
    if (watched())
        tellAssistiveTools(change);
}

void TextBox::tellAssistiveTools(const TextChange& change)
{
    const int position = static_cast<int>(std::min<std::size_t>(change.position, INT_MAX));
    const QString inserted = ToQString(text_.buffer().view(change.position, change.inserted));
    if (change.removed > 0 && change.inserted > 0) {
        QAccessibleTextUpdateEvent updated(this, position, removedText_, inserted);
        NotifyAccessibility(&updated);
    } else if (change.removed > 0) {
        QAccessibleTextRemoveEvent removed(this, position, removedText_);
        NotifyAccessibility(&removed);
    } else if (change.inserted > 0) {
        QAccessibleTextInsertEvent insertedEvent(this, position, inserted);
        NotifyAccessibility(&insertedEvent);
    }
    removedText_.clear();
}

void TextBox::selectionChanged()
{
    restartBlink();
    repaint_.selectionChanged(caretRect());
    if (watched()) {
        QAccessibleTextCursorEvent caret(this, static_cast<int>(text_.caret()));
        NotifyAccessibility(&caret);
        if (text_.hasSelection()) {
            QAccessibleTextSelectionEvent selection(this, static_cast<int>(text_.selectionStart()),
                                                    static_cast<int>(text_.selectionEnd()));
            NotifyAccessibility(&selection);
        }
    }
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void TextBox::caretRevealed()
{
    ensureCaretVisible();
}

// Rows, scrolling and geometry ---------------------------------------------

void TextBox::ensureCaretVisible()
{
    // A scroll draws the view again; the caret's own place is drawn as it moves.
    scroller_.reveal(caretRow(), text_.caret());
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

int TextBox::visibleRows() const
{
    return scroller_.visibleRows();
}

double TextBox::horizontalOffset() const
{
    return offset_.x;
}

QRect TextBox::caretRect() const
{
    return placement_.caretRect(caretRow(), text_.caret());
}

QRect TextBox::characterRect(std::size_t position) const
{
    return placement_.characterRect(position);
}

std::size_t TextBox::positionAt(QPoint point) const
{
    return placement_.positionAt(point);
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (mode_ == Mode::MultiLine)
        geometry_->setWrapWidth(WrapWidth(*viewport()));
    scroller_.updateBars();
}

void TextBox::scrollContentsBy(int dx, int dy)
{
    if (dx != 0)
        scroller_.barMoved(ScrollBar::Horizontal, horizontalScrollBar()->value());
    if (dy != 0)
        scroller_.barMoved(ScrollBar::Vertical, verticalScrollBar()->value());
    viewport()->update();
}

// The host of the view's parts ------------------------------------------------

QSize TextBox::viewSize() const
{
    return viewport()->size();
}

double TextBox::devicePixelRatio() const
{
    return viewport()->devicePixelRatioF();
}

void TextBox::invalidate(const QRect& area)
{
    viewport()->update(area);
}

void TextBox::invalidateAll()
{
    viewport()->update();
}

void TextBox::scrollPixels(int dx, const QRect& area)
{
    viewport()->scroll(dx, 0, area);
}

QScrollBar* TextBox::barOf(ScrollBar bar) const
{
    return bar == ScrollBar::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

void TextBox::setBarRange(ScrollBar bar, const BarRange& range)
{
    QScrollBar* shown = barOf(bar);
    shown->setRange(0, range.maximum);
    shown->setPageStep(range.page);
    shown->setSingleStep(range.single);
}

void TextBox::setBarValue(ScrollBar bar, int value, bool quiet)
{
    const QSignalBlocker blocker(quiet ? barOf(bar) : nullptr);
    barOf(bar)->setValue(value);
}

int TextBox::barLength(ScrollBar bar) const
{
    return bar == ScrollBar::Vertical ? barOf(bar)->height() : barOf(bar)->width();
}

QBasicTimer& TextBox::timerOf(EditorTimer timer)
{
    switch (timer) {
    case EditorTimer::Blink:
        return blinkTimer_;
    case EditorTimer::AutoScroll:
        return autoScrollTimer_;
    case EditorTimer::MultiClick:
        break;
    }
    return multiClickTimer_;
}

void TextBox::startEditorTimer(EditorTimer timer, int interval)
{
    timerOf(timer).start(interval, this);
}

void TextBox::stopEditorTimer(EditorTimer timer)
{
    timerOf(timer).stop();
}

void TextBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fontChanged();
}

// Painting -----------------------------------------------------------------

void TextBox::paintPanel()
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
}

void TextBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    // 1. Each row that meets the area, from the top row down, and the rows
    // next to it whose ink may reach over their edge into it, as marks
    // stacked on a letter do.
    Row row = scroller_.topRow();
    for (int y = scroller_.textTop(); y < viewport()->height();) {
        const RowRenderer::Metrics metrics = renderer_.metrics(row);
        const int bottom = y + metrics.height;
        const bool meets = bottom > area.top() && y <= area.bottom();
        const bool borders =
            bottom + metrics.height > area.top() && y - metrics.height <= area.bottom();
        if (meets || (borders && !renderer_.keepsInkInRow(row)))
            renderer_.paint(painter, area, row, y, metrics, palette());
        if (y > area.bottom() || !geometry_->next(row))
            break;
        y = bottom;
    }
    // 2. The caret, or where a drop would go.
    const bool showCaret = hasFocus() && blink_.on();
    if (showCaret || dropCaret_ != SIZE_MAX) {
        const QRect caret = dropCaret_ != SIZE_MAX ? placement_.dropRect(dropCaret_) : caretRect();
        painter.fillRect(caret, palette().color(QPalette::Text));
        // Where it shows is where a move, or the pixels moved by an edit,
        // must draw over it; however the view has scrolled since.
        if (event->region().intersects(caret))
            repaint_.caretDrawn(caret);
    }
}

// The caret blinks -----------------------------------------------------------

void TextBox::restartBlink()
{
    blink_.restart(hasFocus(), QGuiApplication::styleHints()->cursorFlashTime());
}

void TextBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blinkTimer_.timerId()) {
        blink_.tick();
        // Only the caret's own rectangle is drawn again.
        viewport()->update(caretRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == autoScrollTimer_.timerId()) {
        const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
        editor_->select(text_.anchor(), positionAt(point));
        ensureCaretVisible();
    } else if (event->timerId() == multiClickTimer_.timerId()) {
        pointer_.multiClickTimeOver();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    update(); // the frame shows the focus
    // Tabbing into a single-line box selects its text, as in Qt's line edits.
    const Qt::FocusReason reason = event->reason();
    if (mode_ == Mode::SingleLine &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason))
        editor_->selectAll();
    restartBlink();
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    commitPreedit();
    QAbstractScrollArea::focusOutEvent(event);
    update();
    blink_.stop();
    viewport()->update();
}

} // namespace quill

#include "ui/text_view/text_box.h"

#include "ui/qt_text.h"
#include "ui/text_view/text_box_accessible.h"

#include <algorithm>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

namespace quill
{

TextBox::TextBox(Mode mode, AdvanceTables& tables, QWidget* parent)
    : TextBox(std::make_unique<EditableText>(), mode, tables, parent)
{
}

TextBox::TextBox(std::unique_ptr<EditableText> text, Mode mode, AdvanceTables& tables,
                 QWidget* parent)
    : TextBox(std::move(text), mode, tables, std::nullopt, parent)
{
}

TextBox::TextBox(std::unique_ptr<EditableText> text, Mode mode, AdvanceTables& tables,
                 const QFont& font, QWidget* parent)
    : TextBox(std::move(text), mode, tables, std::optional<QFont>(font), parent)
{
}

TextBox::TextBox(std::unique_ptr<EditableText> text, Mode mode, AdvanceTables& tables,
                 const std::optional<QFont>& font, QWidget* parent)
    : QAbstractScrollArea(parent), owned_(std::move(text)), text_(*owned_), tables_(tables),
      core_(*this, text_, mode, QGuiApplication::styleHints()->startDragDistance(),
            QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    setUp(font);
}

TextBox::~TextBox()
{
    text_.removeListener(this);
}

void TextBox::setUp(const std::optional<QFont>& font)
{
    InstallTextBoxAccessibility();
    if (mode() == Mode::SingleLine) {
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
        mode() == Mode::Pad ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    // The bars follow the core, which starts with nothing to scroll. A
    // range put off is taken up as the bar is used: an action has already
    // moved the handle within the old range, which setting the range would
    // undo, so the move is made again within the new one.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    QScrollBar* horizontal = horizontalScrollBar();
    connect(horizontal, &QAbstractSlider::actionTriggered, this, [this, horizontal](int action) {
        const int position = horizontal->sliderPosition();
        const int maximum = horizontal->maximum();
        core_.takeUpRange();
        if (horizontal->maximum() != maximum)
            horizontal->setSliderPosition(
                action == QAbstractSlider::SliderToMaximum ? horizontal->maximum() : position);
    });
    connect(horizontal, &QAbstractSlider::sliderPressed, this, [this] { core_.takeUpRange(); });
    text_.addListener(this);
    // Measuring a font loads it and fills a table for it: the box measures
    // one font, its own when it has one.
    if (font)
        setFont(*font);
    measuresFonts_ = true;
    fontChanged();
}

void TextBox::fontChanged()
{
    core_.setFont(tables_.forFont(font()), font());
}

void TextBox::insertFromOutside(TextView text)
{
    core_.run([&](TextEditor& editor) { editor.insertFromOutside(text); });
}

void TextBox::replaceFromOutside(std::size_t position, std::size_t count, TextView text)
{
    core_.run([&](TextEditor& editor) { editor.replaceFromOutside(position, count, text); });
}

// Assistive tools and input methods are told of every change -------------------

void TextBox::textAboutToChange(const TextChange& change)
{
    // Assistive tools are told what went, so it is kept until the change is made.
    removedText_.clear();
    if (AccessibilityListens() && change.removed > 0)
        removedText_ = ToQString(text_.buffer().view(change.position, change.removed));
}

void TextBox::textChanged(const TextChange& change)
{
    if (AccessibilityListens())
        NotifyTextChange(this, text_, change, removedText_);
    removedText_.clear();
}

void TextBox::selectionChanged()
{
    if (AccessibilityListens())
        NotifyCaretAndSelection(this, text_);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void TextBox::caretMoved()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TextBox::claimSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && text_.hasSelection())
        clipboard->setMimeData(outgoingData(), QClipboard::Selection);
}

// The host of the core: the viewport, its bars and the timers --------------------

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

void TextBox::timerEvent(QTimerEvent* event)
{
    for (EditorTimer timer : {EditorTimer::Blink, EditorTimer::AutoScroll, EditorTimer::MultiClick})
        if (event->timerId() == timerOf(timer).timerId())
            return core_.tick(timer, viewport()->mapFromGlobal(QCursor::pos()));
    QAbstractScrollArea::timerEvent(event);
}

// The widget's own events ------------------------------------------------------

void TextBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    core_.viewResized();
}

void TextBox::scrollContentsBy(int dx, int dy)
{
    if (dx != 0)
        core_.barMoved(ScrollBar::Horizontal, horizontalScrollBar()->value());
    if (dy != 0)
        core_.barMoved(ScrollBar::Vertical, verticalScrollBar()->value());
    viewport()->update();
}

void TextBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange && measuresFonts_)
        fontChanged();
}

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
    // A multi-line box keeps its selection while another widget has the
    // focus, drawn in the inactive colours, as Qt's plain text editor does.
    QPalette colours = palette();
    if (mode() != Mode::SingleLine && !hasFocus())
        colours.setCurrentColorGroup(QPalette::Inactive);
    QPainter painter(viewport());
    core_.paint(painter, event->rect(), event->region(), colours, dropCaret_);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    update(); // the frame shows the focus
    // Tabbing into a single-line box selects its text, as in Qt's line edits.
    const Qt::FocusReason reason = event->reason();
    if (mode() == Mode::SingleLine &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason))
        editor().selectAll();
    core_.focusChanged(true);
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    commitPreedit();
    // A single-line box drops its selection when the focus goes to another
    // widget, not to a popup or another window, as Qt's line edits do.
    const Qt::FocusReason reason = event->reason();
    if (mode() == Mode::SingleLine && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason)
        editor().select(text_.caret(), text_.caret());
    QAbstractScrollArea::focusOutEvent(event);
    update();
    core_.focusChanged(false);
}

} // namespace quill

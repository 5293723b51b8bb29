#include "ui/text_view/text_box.h"

#include "core/line_breaks.h"
#include "ui/qt_text.h"
#include "ui/text_view/text_box_accessible.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QAccessible>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace quill
{

namespace
{

// Space between the frame and the text, as Qt's own editors leave.
constexpr int kMargin = 4;
constexpr int kCaretWidth = 1;
// Units shaped on each side of what is in view, so that shaping and
// combining marks at the edges come out as they would in the whole line.
constexpr std::size_t kContext = 32;
// Scroll bars hold ints; past this width each step is more than a pixel.
constexpr double kMostScrollSteps = 1.0e9;

} // namespace

TextBox::TextBox(Mode mode, QWidget* parent)
    : QAbstractScrollArea(parent), owned_(std::make_unique<EditableText>()), text_(*owned_),
      mode_(mode)
{
    setUp();
}

TextBox::TextBox(std::unique_ptr<EditableText> text, Mode mode, QWidget* parent)
    : QAbstractScrollArea(parent), owned_(std::move(text)), text_(*owned_), mode_(mode)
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
    if (mode_ == Mode::Line) {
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
    if (mode_ == Mode::Line)
        text_.keepOneLine();
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    text_.addListener(this);
    editor_ = std::make_unique<TextEditor>(text_, boundaries_, mode_ == Mode::Line);
    editor_->setPlacement(this);
    lineCount_ = text_.buffer().lineCount();
    fontChanged();
}

void TextBox::fontChanged()
{
    auto advances = std::make_unique<CharAdvances>(font());
    auto geometry = std::make_unique<LineGeometry>(text_.buffer(), *advances);
    if (mode_ == Mode::Field)
        geometry->setWrapWidth(std::max(1, viewport()->width() - 2 * kMargin - kCaretWidth));
    geometry->reset();
    editor_->setGeometry(*geometry);
    geometry_ = std::move(geometry);
    advances_ = std::move(advances);
    updateScrollBars();
    viewport()->update();
}

void TextBox::setText(TextView text)
{
    text_.setText(text);
    // A single-line box leaves the caret at the end, a multi-line one at the start.
    text_.setCaret(mode_ == Mode::Line ? text_.size() : 0);
    topPosition_ = 0;
    setScrollX(0);
    verticalScrollBar()->setValue(0);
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
    geometry_->textAboutToChange(change);
    // Assistive tools are told what went, so it is kept until the change is made.
    removedText_.clear();
    if (watched() && change.removed > 0)
        removedText_ = ToQString(TextView(text_.text()).substr(change.position, change.removed));
}

void TextBox::textChanged(const TextChange& change)
{
    // 1. Move the marks and widths along with the text.
    geometry_->textChanged(change, lineCount_);
    lineCount_ = text_.buffer().lineCount();
    // 2. The first shown row keeps its place in the text.
    if (change.position < topPosition_)
        topPosition_ = change.position + change.removed >= topPosition_
                           ? change.position
                           : topPosition_ - change.removed + change.inserted;
    topPosition_ = std::min(topPosition_, text_.size());
    // 3. Ranges, repaint, and assistive tools.
    updateScrollBars();
    viewport()->update();
    if (watched())
        tellAssistiveTools(change);
}

void TextBox::tellAssistiveTools(const TextChange& change)
{
    const int position = static_cast<int>(std::min<std::size_t>(change.position, INT_MAX));
    const QString inserted =
        ToQString(TextView(text_.text()).substr(change.position, change.inserted));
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
    viewport()->update();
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

int TextBox::textTop() const
{
    // A single-line box centres its row, as Qt's line edits do.
    if (mode_ == Mode::Line)
        return (viewport()->height() - rowMetrics(geometry_->firstRow(0)).height) / 2;
    return kMargin;
}

TextBox::RowMetrics TextBox::rowMetrics(const Row& row) const
{
    // A row is as tall as the fonts it draws with: the primary font's
    // height, or more where a fallback font draws part of what is in view.
    const RowMetrics primary{static_cast<int>(advances_->lineHeight()), advances_->ascent()};
    const auto [from, to] = visibleSlice(row);
    const TextView all = text_.text();
    if (std::all_of(all.begin() + static_cast<std::ptrdiff_t>(from),
                    all.begin() + static_cast<std::ptrdiff_t>(to),
                    [](char16_t unit) { return unit < 0x0300; }))
        return primary;
    const auto layout = layoutRun(from, to);
    const QTextLine line = layout->lineAt(0);
    return {std::max(primary.height, static_cast<int>(std::ceil(line.height() - 0.01))),
            std::max(primary.ascent, line.ascent())};
}

int TextBox::visibleRows() const
{
    if (mode_ == Mode::Line)
        return 1;
    const int rows =
        (viewport()->height() - 2 * kMargin) / static_cast<int>(advances_->lineHeight());
    return std::max(1, rows);
}

Row TextBox::topRow() const
{
    if (!wraps()) {
        const std::size_t line = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(0, verticalScrollBar()->value())), lineCount_ - 1);
        return geometry_->firstRow(line);
    }
    return geometry_->rowAt(topPosition_);
}

int TextBox::rowY(const Row& row) const
{
    // Rows up to a screen away are measured; beyond that the row is out of
    // view, a screen above or below.
    const int height = viewport()->height();
    Row step = topRow();
    int y = textTop();
    if (row.line > step.line || (row.line == step.line && row.start >= step.start)) {
        while (!(step == row)) {
            if (y > height)
                return 2 * height + 1;
            y += rowMetrics(step).height;
            if (!geometry_->next(step))
                return 2 * height + 1;
        }
        return y;
    }
    while (y > -height) {
        if (!geometry_->previous(step))
            break;
        y -= rowMetrics(step).height;
        if (step == row)
            return y;
    }
    return -2 * height - 1;
}

Row TextBox::rowAtY(int y) const
{
    Row row = topRow();
    int top = textTop();
    if (y < top) {
        while (y < top && geometry_->previous(row))
            top -= rowMetrics(row).height;
        return row;
    }
    for (;;) {
        const int bottom = top + rowMetrics(row).height;
        Row next = row;
        if (y < bottom || !geometry_->next(next))
            return row;
        row = next;
        top = bottom;
    }
}

Row TextBox::topShowing(Row row) const
{
    // Back from row for as many rows as fit above it, row included.
    int used = rowMetrics(row).height;
    const int room = viewport()->height() - 2 * kMargin;
    for (Row above = row; geometry_->previous(above);) {
        used += rowMetrics(above).height;
        if (used > room)
            break;
        row = above;
    }
    return row;
}

std::pair<std::size_t, std::size_t> TextBox::visibleSlice(const Row& row) const
{
    // The slice is taken from the whole width in view, whatever part is
    // repainted, so every paint and every caret query shapes the same runs.
    const TextView all = text_.text();
    std::size_t from = geometry_->positionAt(row, scrollX_ - kMargin);
    std::size_t to = geometry_->positionAt(row, scrollX_ + viewport()->width());
    from = from - row.start > kContext ? from - kContext : row.start;
    to = row.end - to > kContext ? to + kContext : row.end;
    if (from > row.start && QChar::isLowSurrogate(all[from]))
        --from;
    if (to < row.end && QChar::isLowSurrogate(all[to]))
        ++to;
    return {from, to};
}

std::unique_ptr<QTextLayout> TextBox::layoutRun(std::size_t start, std::size_t end,
                                                bool withPreedit) const
{
    const TextView all = text_.text();
    QString shown(static_cast<qsizetype>(end - start), Qt::Uninitialized);
    for (std::size_t i = start; i < end; ++i)
        shown[static_cast<qsizetype>(i - start)] = QChar(ShownUnit(all[i]));
    // The pre-edit text goes in at the caret, underlined, and is shaped
    // with the text around it, as it will be once committed.
    const auto preeditAt = static_cast<qsizetype>(text_.caret() - start);
    if (withPreedit)
        shown.insert(preeditAt, preedit_);
    // Plain Latin text is laid out without shaping, as the font asks; a run
    // with anything else is shaped, so that emoji sequences, flags and
    // skin tones come out as one picture, whatever script they count as.
    QFont runFont = font();
    if (std::any_of(shown.cbegin(), shown.cend(),
                    [](QChar unit) { return unit.unicode() >= 0x0300; }))
        runFont.setStyleStrategy(
            QFont::StyleStrategy(font().styleStrategy() & ~QFont::PreferNoShaping));
    auto layout = std::make_unique<QTextLayout>(shown, runFont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    if (withPreedit) {
        QTextLayout::FormatRange underlined;
        underlined.start = static_cast<int>(preeditAt);
        underlined.length = static_cast<int>(preedit_.size());
        underlined.format.setFontUnderline(true);
        layout->setFormats({underlined});
    }
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLeadingIncluded(true);
    layout->endLayout();
    return layout;
}

bool TextBox::shapedRun(const Row& row, std::size_t position, std::size_t& start,
                        std::size_t& end) const
{
    // The run of the visible slice that holds position: runs end at tabs.
    if (!preedit_.isEmpty())
        return false;
    const auto [from, to] = visibleSlice(row);
    if (position < from || position > to)
        return false;
    const TextView all = text_.text();
    start = position;
    while (start > from && all[start - 1] != u'\t')
        --start;
    end = position;
    while (end < to && all[end] != u'\t')
        ++end;
    return start < end;
}

void TextBox::glyphExtent(const Row& row, std::size_t position, std::size_t next, double& left,
                          double& right) const
{
    // In view, a character covers its glyphs, wherever the shaping put them.
    std::size_t start = 0;
    std::size_t end = 0;
    if (!shapedRun(row, position, start, end) || next > end)
        return;
    const auto layout = layoutRun(start, end);
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const QGlyphRun& run : layout->lineAt(0).glyphRuns(static_cast<int>(position - start),
                                                            static_cast<int>(next - position))) {
        const QList<QPointF> points = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        for (qsizetype i = 0; i < points.size() && i < advances.size(); ++i) {
            low = std::min(low, points[i].x());
            high = std::max(high, points[i].x() + advances[i].x());
        }
    }
    if (low > high)
        return;
    const double base = textX(row, start);
    left = base + low;
    right = base + high;
}

double TextBox::shownX(const Row& row, std::size_t position) const
{
    // In view, x comes from the shaped run, so the caret stands where the
    // glyphs are drawn; elsewhere from the advances.
    std::size_t start = 0;
    std::size_t end = 0;
    // Even at the start of a run: where a run reads right to left, its first
    // character stands at its right end.
    if (!shapedRun(row, position, start, end))
        return textX(row, position);
    const auto layout = layoutRun(start, end);
    return textX(row, start) + layout->lineAt(0).cursorToX(static_cast<int>(position - start));
}

double TextBox::textX(const Row& row, std::size_t position) const
{
    return kMargin + geometry_->x(row, position) - scrollX_;
}

double TextBox::contentWidth() const
{
    return geometry_->widest() + 2 * kMargin + kCaretWidth;
}

void TextBox::updateScrollBars()
{
    if (mode_ != Mode::Pad)
        return;
    const int rows = visibleRows();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(rows);
    vertical->setSingleStep(1);
    vertical->setRange(0, static_cast<int>(std::min<std::size_t>(
                              INT_MAX, lineCount_ > static_cast<std::size_t>(rows)
                                           ? lineCount_ - static_cast<std::size_t>(rows)
                                           : 0)));
    const double width = contentWidth();
    scrollUnit_ = std::max(1.0, std::ceil(width / kMostScrollSteps));
    QScrollBar* horizontal = horizontalScrollBar();
    const double spare = std::max(0.0, width - viewport()->width());
    horizontal->setRange(0, static_cast<int>(std::ceil(spare / scrollUnit_)));
    horizontal->setPageStep(std::max(1, static_cast<int>(viewport()->width() / scrollUnit_)));
    horizontal->setSingleStep(std::max(1, static_cast<int>(20 / scrollUnit_)));
}

void TextBox::setScrollX(double x)
{
    x = std::max(0.0, x);
    if (x == scrollX_)
        return;
    scrollX_ = x;
    const QSignalBlocker quiet(horizontalScrollBar());
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(x / scrollUnit_)));
    viewport()->update();
}

void TextBox::scrollContentsBy(int dx, int)
{
    // The bar moved by the user: follow it, unless it only rounds what the
    // view already shows.
    if (dx != 0) {
        const int value = horizontalScrollBar()->value();
        if (std::lround(scrollX_ / scrollUnit_) != value)
            scrollX_ = value * scrollUnit_;
    }
    viewport()->update();
}

void TextBox::ensureCaretVisible()
{
    const Row row = caretRow();
    if (!wraps()) {
        QScrollBar* vertical = verticalScrollBar();
        const auto line = static_cast<std::ptrdiff_t>(row.line);
        if (line < vertical->value()) {
            vertical->setValue(static_cast<int>(line));
        } else if (mode_ == Mode::Pad) {
            const std::size_t first = topShowing(row).line;
            if (static_cast<std::ptrdiff_t>(first) > vertical->value())
                vertical->setValue(static_cast<int>(first));
        }
        const double x = geometry_->x(row, text_.caret());
        const double room = viewport()->width() - 2 * kMargin - kCaretWidth;
        // Back to the left, as much of the line's start shows as can with
        // the caret.
        if (x < scrollX_)
            setScrollX(x < room ? 0.0 : x - room / 2);
        else if (x > scrollX_ + room)
            setScrollX(x - room);
        // A single-line box has no scroll bar to bound it: once the text
        // grows shorter, as much of it as fits stays in view.
        if (mode_ == Mode::Line)
            setScrollX(std::min(scrollX_, std::max(0.0, geometry_->lineWidth(row.line) - room)));
    } else {
        const int y = rowY(row);
        if (y < textTop())
            topPosition_ = row.start;
        else if (y + rowMetrics(row).height > viewport()->height() - kMargin)
            topPosition_ = topShowing(row).start;
    }
    viewport()->update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

QRect TextBox::caretRect() const
{
    const Row row = caretRow();
    const int y = rowY(row);
    const double x = preeditCaretX(row, shownX(row, text_.caret()));
    return QRect(static_cast<int>(std::floor(x)), y, kCaretWidth, rowMetrics(row).height);
}

QRect TextBox::characterRect(std::size_t position) const
{
    position = std::min(position, text_.size());
    const Row row = geometry_->rowAt(position);
    const int lineHeight = rowMetrics(row).height;
    const int y = rowY(row);
    double start = shownX(row, position);
    const std::size_t next = boundaries_.nextGrapheme(text_.buffer(), position);
    double end = position < row.end ? shownX(row, next) : start + kCaretWidth;
    // A right-to-left character takes its glyphs' extent: at the edge of its
    // word the caret positions alone would not say which side it is on.
    const QChar::Direction direction = QChar::direction(text_.text()[position]);
    if (position < row.end && (direction == QChar::DirR || direction == QChar::DirAL))
        glyphExtent(row, position, next, start, end);
    // Rounded alike on both sides, so neighbours' rectangles tile the row; a
    // right-to-left character ends left of where it starts.
    const int leftEdge = static_cast<int>(std::lround(std::min(start, end)));
    const int rightEdge =
        std::max(leftEdge + 1, static_cast<int>(std::lround(std::max(start, end))));
    return QRect(QPoint(leftEdge, y), QPoint(rightEdge - 1, y + lineHeight - 1));
}

std::size_t TextBox::positionAt(QPoint point) const
{
    return positionAt(rowAtY(point.y()), point.x() - kMargin + scrollX_);
}

std::size_t TextBox::positionAt(const Row& row, double x) const
{
    const std::size_t near = geometry_->positionAt(row, x);
    // In view, the shaped run says which glyph the point is on.
    std::size_t start = 0;
    std::size_t end = 0;
    if (!shapedRun(row, near, start, end))
        return near;
    const auto layout = layoutRun(start, end);
    const int cursor = layout->lineAt(0).xToCursor(x + kMargin - scrollX_ - textX(row, start));
    return std::min(end, start + static_cast<std::size_t>(std::max(0, cursor)));
}

double TextBox::x(const Row& row, std::size_t position) const
{
    return shownX(row, position) - kMargin + scrollX_;
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (mode_ == Mode::Field)
        geometry_->setWrapWidth(std::max(1, viewport()->width() - 2 * kMargin - kCaretWidth));
    updateScrollBars();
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
    // 1. Each row that meets the area, from the top row down.
    Row row = topRow();
    for (int y = textTop(); y < area.bottom() + 1 && y < viewport()->height();) {
        const RowMetrics metrics = rowMetrics(row);
        if (y + metrics.height > area.top())
            paintRow(painter, row, y, metrics);
        y += metrics.height;
        if (!geometry_->next(row))
            break;
    }
    // 2. The caret, or where a drop would go.
    const bool showCaret = hasFocus() && caretOn_;
    if (showCaret || dropCaret_ != SIZE_MAX) {
        const std::size_t at = dropCaret_ != SIZE_MAX ? dropCaret_ : text_.caret();
        const Row shownRow = dropCaret_ != SIZE_MAX ? geometry_->rowAt(at) : caretRow();
        const int y = rowY(shownRow);
        double x = shownX(shownRow, at);
        if (dropCaret_ == SIZE_MAX)
            x = preeditCaretX(shownRow, x);
        painter.fillRect(QRectF(std::floor(x), y, kCaretWidth, rowMetrics(shownRow).height),
                         palette().color(QPalette::Text));
    }
}

bool TextBox::preeditRun(const Row& row, std::size_t& start, std::size_t& end) const
{
    // The run, between tabs, that the caret stands in or at the end of.
    const std::size_t caret = text_.caret();
    if (preedit_.isEmpty() || !(geometry_->rowAt(caret) == row))
        return false;
    const auto [from, to] = visibleSlice(row);
    if (caret < from || caret > to)
        return false;
    const TextView all = text_.text();
    start = caret;
    while (start > from && all[start - 1] != u'\t')
        --start;
    end = caret;
    while (end < to && all[end] != u'\t')
        ++end;
    return true;
}

double TextBox::preeditCaretX(const Row& row, double shownCaretX) const
{
    std::size_t start = 0;
    std::size_t end = 0;
    if (!preeditRun(row, start, end))
        return shownCaretX;
    const auto layout = layoutRun(start, end, true);
    return textX(row, start) +
           layout->lineAt(0).cursorToX(static_cast<int>(text_.caret() - start) + preeditCursor_);
}

void TextBox::paintRow(QPainter& painter, const Row& row, int y, const RowMetrics& metrics)
{
    const TextView all = text_.text();
    // 1. The slice of the row in view, with context on each side; the
    // painter's clip keeps a partial repaint to its area.
    const auto [from, to] = visibleSlice(row);

    // 2. The pre-edit text of an input method goes in the run of the caret.
    const std::size_t caret = text_.caret();
    std::size_t preeditStart = SIZE_MAX;
    std::size_t preeditEnd = SIZE_MAX;
    if (!preeditRun(row, preeditStart, preeditEnd))
        preeditStart = preeditEnd = SIZE_MAX;
    double shift = 0.0; // what the pre-edit text moves the runs after it

    // 3. Runs split at tabs, each laid out on its own at the x the advances
    // give it.
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightedText = palette().color(QPalette::HighlightedText);
    painter.setPen(palette().color(QPalette::Text));
    std::size_t runStart = from;
    while (runStart < to) {
        std::size_t runEnd = runStart;
        const bool holdsPreedit = runStart == preeditStart;
        while (runEnd < to && all[runEnd] != u'\t')
            ++runEnd;
        if (runEnd == runStart && !holdsPreedit)
            ++runEnd; // a tab: only its selection shows
        const double x = textX(row, runStart) + shift;
        const std::size_t selStart = std::max(text_.selectionStart(), runStart);
        const std::size_t selEnd = std::min(text_.selectionEnd(), runEnd);
        if (!holdsPreedit && all[runStart] == u'\t') {
            if (selStart < selEnd)
                painter.fillRect(
                    QRectF(x, y, textX(row, runEnd) - textX(row, runStart), metrics.height),
                    highlight);
        } else {
            const auto layout = layoutRun(runStart, runEnd, holdsPreedit);
            QList<QTextLayout::FormatRange> selections;
            if (selStart < selEnd) {
                const auto shown = [&](std::size_t position) {
                    const std::size_t after =
                        holdsPreedit && position >= caret ? std::size_t(preedit_.size()) : 0;
                    return static_cast<int>(position - runStart + after);
                };
                QTextLayout::FormatRange selected;
                selected.start = shown(selStart);
                selected.length = shown(selEnd) - selected.start;
                selected.format.setBackground(highlight);
                selected.format.setForeground(highlightedText);
                selections.append(selected);
            }
            // Runs share the row's baseline, whatever fonts each one drew with.
            layout->draw(&painter, QPointF(x, y + metrics.ascent - layout->lineAt(0).ascent()),
                         selections);
            if (holdsPreedit) {
                const QTextLine line = layout->lineAt(0);
                const int at = static_cast<int>(caret - runStart);
                shift = line.cursorToX(at + static_cast<int>(preedit_.size())) - line.cursorToX(at);
            }
        }
        if (holdsPreedit)
            preeditStart = SIZE_MAX;
        runStart = runEnd;
    }
    // At the end of the slice (an empty row, or after a tab), the pre-edit
    // text stands on its own.
    if (preeditStart != SIZE_MAX) {
        const auto layout = layoutRun(preeditStart, preeditStart, true);
        layout->draw(&painter, QPointF(textX(row, preeditStart) + shift,
                                       y + metrics.ascent - layout->lineAt(0).ascent()));
    }

    // 4. A selected line break shows as a little selected space.
    const bool lastRowOfLine = row.end == text_.buffer().lineEnd(row.line);
    if (lastRowOfLine && text_.selectionStart() <= row.end && text_.selectionEnd() > row.end)
        painter.fillRect(QRectF(textX(row, row.end), y, metrics.height / 3.0, metrics.height),
                         highlight);
}

// The caret blinks -----------------------------------------------------------

void TextBox::restartBlink()
{
    caretOn_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void TextBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        // Only the caret's own rectangle is drawn again.
        viewport()->update(caretRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == autoScroll_.timerId()) {
        const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
        editor_->select(text_.anchor(), positionAt(point));
        ensureCaretVisible();
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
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
    if (mode_ == Mode::Line && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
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

#include "ui/text_view/row_renderer.h"

#include "ui/text_view/qt_text_boundaries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <QGlyphRun>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QTextLayout>

namespace quill
{

namespace
{

// Units shaped on each side of what is in view, so that shaping and
// combining marks at the edges come out as they would in the whole line.
constexpr std::size_t kContext = 32;

// How many rows' metrics are kept: more than a screen holds.
constexpr std::size_t kMetricsKept = 1024;

// Rows up to this long are looked through whole to see whether they draw
// as their advances say.
constexpr std::size_t kPlainRowCheck = 1024;

// The units AllDrawAsTheirAdvances lets through lie below this.
constexpr char16_t kPlainUnitsEnd = 0x300;
constexpr quint32 kGlyphUnknown = UINT32_MAX;

// Whether every character is drawn by the primary font without shaping,
// where the advances put it: printable Latin, Greek and the like, and tabs;
// not a soft hyphen, which a layout shows only where a line breaks at it.
// The loop has no early exit, so that it is vectorised: a row of the pad
// costs a few nanoseconds.
bool AllDrawAsTheirAdvances(TextView units)
{
    bool plain = true;
    for (const char16_t unit : units) {
        const auto code = static_cast<std::uint16_t>(unit);
        plain &= ((code == u'\t') | (static_cast<std::uint16_t>(code - 0x20) < 0x5F) |
                  (static_cast<std::uint16_t>(code - 0xA0) < 0x260)) &
                 (code != 0xAD);
    }
    return plain;
}

} // namespace

RowRenderer::RowRenderer(const EditableText& text, const ViewHost& host, const ViewOffset& offset)
    : text_(text), host_(host), offset_(offset)
{
}

RowRenderer::~RowRenderer() = default;

void RowRenderer::setLayout(const LineGeometry& geometry, const CharAdvances& advances,
                            const QFont& font)
{
    geometry_ = &geometry;
    advances_ = &advances;
    font_ = font;
    metrics_.clear();
    ++generation_;
    // Plain runs stand at their advances only in a font that asks for
    // neither shaping nor kerning, as the program's fonts do. They are drawn
    // as the primary font's glyphs where nothing but the glyphs shows: a
    // font with lines through or under its text, or spacing of its own, is
    // laid out.
    unshaped_ = (font.styleStrategy() & QFont::PreferNoShaping) != 0 && !font.kerning();
    const bool decorated = font.underline() || font.strikeOut() || font.overline() ||
                           font.letterSpacing() != 0 || font.wordSpacing() != 0;
    rawFont_ = unshaped_ && !decorated ? QRawFont::fromFont(font) : QRawFont();
    glyphs_.assign(kPlainUnitsEnd, kGlyphUnknown);
    inkInRow_.assign(kPlainUnitsEnd, -1);
    const QFontMetricsF fontMetrics(font);
    overhang_ = static_cast<int>(std::ceil(std::max(
                    {0.0, -fontMetrics.minLeftBearing(), -fontMetrics.minRightBearing()}))) +
                1;
}

void RowRenderer::setPreedit(const QString& text, int cursor)
{
    preedit_ = text;
    preeditCursor_ = cursor;
}

bool RowRenderer::drawsAsAdvances(const Row& row) const
{
    // Most rows are short and plain: their glyphs stand where the advances
    // put them, and the primary font draws them all, so nothing needs to be
    // laid out to say where a character is.
    if (!unshaped_ || row.end - row.start > kPlainRowCheck)
        return false;
    const TextView units = text_.buffer().view(row.start, row.end - row.start);
    return AllDrawAsTheirAdvances(units);
}

RowRenderer::Metrics RowRenderer::metrics(const Row& row) const
{
    // Placing a row asks for the heights of the rows above it, several
    // times for one key; they are measured once.
    if (metricsX_ != offset_.x || metricsWidth_ != host_.viewSize().width() ||
        metrics_.size() > kMetricsKept) {
        metrics_.clear();
        metricsX_ = offset_.x;
        metricsWidth_ = host_.viewSize().width();
    }
    const auto key =
        geometry_->wraps() ? std::pair{row.start, row.end} : std::pair{row.line, std::size_t{0}};
    const auto [known, added] = metrics_.try_emplace(key);
    if (added)
        known->second = measure(row);
    return known->second;
}

void RowRenderer::textChanged(std::size_t firstLine, std::size_t lastLine, bool linesMoved)
{
    ++generation_;
    // Rows of a wrapping view, or lines after a change that added or
    // removed some, no longer start where they did.
    if (geometry_->wraps() || linesMoved) {
        metrics_.clear();
        return;
    }
    if (lastLine - firstLine < metrics_.size()) {
        for (std::size_t line = firstLine; line <= lastLine; ++line)
            metrics_.erase({line, std::size_t{0}});
    } else {
        std::erase_if(metrics_, [&](const auto& known) {
            return known.first.first >= firstLine && known.first.first <= lastLine;
        });
    }
}

RowRenderer::Metrics RowRenderer::measure(const Row& row) const
{
    // A row is as tall as the fonts it draws with: the primary font's
    // height, or more where a fallback font draws part of what is in view.
    const Metrics primary{static_cast<int>(advances_->lineHeight()), advances_->ascent()};
    if (drawsAsAdvances(row))
        return primary;
    const auto [from, to] = visibleSlice(row);
    const TextView slice = text_.buffer().view(from, to - from);
    if (std::all_of(slice.begin(), slice.end(), [](char16_t unit) { return unit < 0x0300; }))
        return primary;
    const auto layout = layoutRun(from, to);
    const QTextLine line = layout->lineAt(0);
    return {std::max(primary.height, static_cast<int>(std::ceil(line.height() - 0.01))),
            std::max(primary.ascent, line.ascent())};
}

std::pair<std::size_t, std::size_t> RowRenderer::visibleSlice(const Row& row) const
{
    // One key asks for the slice of a few rows many times; finding it in a
    // long line walks from a mark.
    for (const SliceKept& kept : slices_)
        if (kept.generation == generation_ && kept.start == row.start && kept.end == row.end &&
            kept.x == offset_.x && kept.width == host_.viewSize().width())
            return kept.slice;
    SliceKept& kept = slices_[nextSlice_];
    nextSlice_ = (nextSlice_ + 1) % slices_.size();
    kept = {generation_, row.start, row.end, offset_.x, host_.viewSize().width(), findSlice(row)};
    return kept.slice;
}

std::pair<std::size_t, std::size_t> RowRenderer::findSlice(const Row& row) const
{
    // The slice is taken from the whole width in view, whatever part is
    // repainted, so every paint and every caret query shapes the same runs.
    const TextBuffer& all = text_.buffer();
    std::size_t from = geometry_->positionAt(row, offset_.x - kTextMargin);
    std::size_t to = geometry_->positionAt(row, offset_.x + host_.viewSize().width());
    from = from - row.start > kContext ? from - kContext : row.start;
    to = row.end - to > kContext ? to + kContext : row.end;
    if (from > row.start && QChar::isLowSurrogate(all[from]))
        --from;
    if (to < row.end && QChar::isLowSurrogate(all[to]))
        ++to;
    // The spaces a wrapped row ends with hang past its edge, as in Qt's
    // editors: they are not laid out with the row, so the caret before them
    // stands at the row's end, on whichever side the row's direction puts it.
    if (to == row.end && row.end < all.lineEnd(row.line))
        while (to > from && IsBreakingSpace(all[to - 1]))
            --to;
    return {from, to};
}

std::unique_ptr<QTextLayout> RowRenderer::layoutRun(std::size_t start, std::size_t end,
                                                    bool withPreedit) const
{
    const TextBuffer& all = text_.buffer();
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
    QFont runFont = font_;
    if (std::any_of(shown.cbegin(), shown.cend(),
                    [](QChar unit) { return unit.unicode() >= 0x0300; }))
        runFont.setStyleStrategy(
            QFont::StyleStrategy(font_.styleStrategy() & ~QFont::PreferNoShaping));
    auto layout = std::make_unique<QTextLayout>(shown, runFont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Every row of a wrapped line reads in the line's direction, as Qt's
    // editors lay out the lines of a paragraph; a row that shows a whole
    // line finds the same direction itself.
    if (geometry_->wraps())
        option.setTextDirection(LineReadsRightToLeft(all, all.lineOf(start)) ? Qt::RightToLeft
                                                                             : Qt::LeftToRight);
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

void RowRenderer::tabRun(std::size_t from, std::size_t to, std::size_t position, std::size_t& start,
                         std::size_t& end) const
{
    const TextBuffer& all = text_.buffer();
    start = position;
    while (start > from && all[start - 1] != u'\t')
        --start;
    end = position;
    while (end < to && all[end] != u'\t')
        ++end;
}

bool RowRenderer::shapedRun(const Row& row, std::size_t position, std::size_t& start,
                            std::size_t& end) const
{
    // The run of the visible slice that holds position: runs end at tabs.
    // A short plain row needs no layout, nor its slice found.
    if (!preedit_.isEmpty() || drawsAsAdvances(row))
        return false;
    const auto [from, to] = visibleSlice(row);
    if (position < from || position > to)
        return false;
    tabRun(from, to, position, start, end);
    // A run that draws where its advances say needs no layout.
    return start < end &&
           !(unshaped_ && AllDrawAsTheirAdvances(text_.buffer().view(start, end - start)));
}

void RowRenderer::glyphExtent(const Row& row, std::size_t position, std::size_t next, double& left,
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

double RowRenderer::shownX(const Row& row, std::size_t position) const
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

double RowRenderer::textX(const Row& row, std::size_t position) const
{
    return kTextMargin + geometry_->x(row, position) - offset_.x;
}

double RowRenderer::caretX(const Row& row, std::size_t caret) const
{
    // The pre-edit text stands at the caret, and the caret at its cursor.
    std::size_t start = 0;
    std::size_t end = 0;
    if (!preeditRun(row, start, end))
        return shownX(row, caret);
    const auto layout = layoutRun(start, end, true);
    return textX(row, start) +
           layout->lineAt(0).cursorToX(static_cast<int>(caret - start) + preeditCursor_);
}

std::size_t RowRenderer::positionAt(const Row& row, double x) const
{
    const std::size_t near = geometry_->positionAt(row, x);
    // In view, the shaped run says which glyph the point is on.
    std::size_t start = 0;
    std::size_t end = 0;
    if (!shapedRun(row, near, start, end))
        return near;
    const auto layout = layoutRun(start, end);
    const int cursor = layout->lineAt(0).xToCursor(x + kTextMargin - offset_.x - textX(row, start));
    return std::min(end, start + static_cast<std::size_t>(std::max(0, cursor)));
}

bool RowRenderer::preeditRun(const Row& row, std::size_t& start, std::size_t& end) const
{
    // The run, between tabs, that the caret stands in or at the end of.
    const std::size_t caret = text_.caret();
    if (preedit_.isEmpty() || !(geometry_->rowAt(caret) == row))
        return false;
    const auto [from, to] = visibleSlice(row);
    if (caret < from || caret > to)
        return false;
    tabRun(from, to, caret, start, end);
    return true;
}

quint32 RowRenderer::glyphOf(char16_t unit) const
{
    quint32& glyph = glyphs_[unit];
    if (glyph == kGlyphUnknown) {
        const QChar character(unit);
        int count = 1;
        if (!rawFont_.glyphIndexesForChars(&character, 1, &glyph, &count) || count != 1)
            glyph = 0;
    }
    return glyph;
}

bool RowRenderer::inkStaysInRow(char16_t unit) const
{
    signed char& fits = inkInRow_[unit];
    if (fits < 0) {
        const quint32 glyph = glyphOf(unit);
        const QRectF ink = rawFont_.boundingRect(glyph);
        fits = glyph != 0 && -ink.top() <= advances_->ascent() &&
                       ink.bottom() <= advances_->lineHeight() - advances_->ascent()
                   ? 1
                   : 0;
    }
    return fits == 1;
}

double RowRenderer::plainWidth(TextView units) const
{
    if (!rawFont_.isValid() || !AllDrawAsTheirAdvances(units))
        return std::numeric_limits<double>::quiet_NaN();
    double width = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == u'\t' || !inkStaysInRow(units[i]))
            return std::numeric_limits<double>::quiet_NaN();
        std::size_t taken = 1;
        width += advances_->advance(units, i, width, taken);
    }
    return width;
}

bool RowRenderer::movesAsPixels(const Row& row, std::size_t position) const
{
    if (!rawFont_.isValid() || !preedit_.isEmpty())
        return false;
    const auto [from, to] = visibleSlice(row);
    const TextView shown = text_.buffer().view(from, to - from);
    if (!AllDrawAsTheirAdvances(shown))
        return false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i];
        if (unit == u'\t' ? from + i >= position : !inkStaysInRow(unit))
            return false;
    }
    return true;
}

bool RowRenderer::drawPlainRun(QPainter& painter, const QRect& area, const Row& row,
                               std::size_t start, std::size_t end, double baseline) const
{
    if (!rawFont_.isValid())
        return false;
    const TextBuffer& all = text_.buffer();
    // 1. The first character whose glyph may reach into the area.
    const double left = area.left() - overhang_;
    const double right = area.right() + 1 + overhang_;
    std::size_t position = start;
    double x = textX(row, start);
    if (x < left) {
        const std::size_t near = geometry_->positionAt(row, left - kTextMargin + offset_.x);
        position = std::clamp(near, start + 1, end) - 1;
        x = textX(row, position);
    }
    // 2. Glyphs at the advances, until past the area; the layout would put
    // them at the same places, as it applies no kerning to such a run.
    QList<quint32> glyphs;
    QList<QPointF> places;
    for (; position < end && x < right; ++position) {
        const char16_t unit = all[position];
        const quint32 glyph = glyphOf(unit);
        if (glyph == 0)
            return false;
        glyphs.append(glyph);
        places.append(QPointF(x, baseline));
        std::size_t units = 1;
        x += advances_->advance(TextView(&unit, 1), 0, x, units);
    }
    if (glyphs.isEmpty())
        return true;
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(places);
    painter.drawGlyphRun(QPointF(), run);
    return true;
}

void RowRenderer::paint(QPainter& painter, const QRect& area, const Row& row, int y,
                        const Metrics& metrics, const QPalette& colours) const
{
    const TextBuffer& all = text_.buffer();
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

    // 3. Selected spaces that hang past a wrapped row's end show after its
    // last character; in a row read right to left they hang into the margin,
    // as in Qt's editors.
    if (to < row.end && to > from && text_.selectionStart() < row.end &&
        text_.selectionEnd() > to && !LineReadsRightToLeft(all, row.line)) {
        const double end = textX(row, to);
        painter.fillRect(QRectF(end, y, textX(row, row.end) - end, metrics.height),
                         colours.color(QPalette::Highlight));
    }

    // 4. Runs split at tabs, each laid out on its own at the x the advances
    // give it.
    const QColor highlight = colours.color(QPalette::Highlight);
    const QColor highlightedText = colours.color(QPalette::HighlightedText);
    painter.setPen(colours.color(QPalette::Text));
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
        } else if (holdsPreedit || selStart < selEnd ||
                   !AllDrawAsTheirAdvances(all.view(runStart, runEnd - runStart)) ||
                   !drawPlainRun(painter, area, row, runStart, runEnd, y + metrics.ascent)) {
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

    // 5. A selected line break shows as a little selected space.
    const bool lastRowOfLine = row.end == text_.buffer().lineEnd(row.line);
    if (lastRowOfLine && text_.selectionStart() <= row.end && text_.selectionEnd() > row.end)
        painter.fillRect(QRectF(textX(row, row.end), y, metrics.height / 3.0, metrics.height),
                         highlight);
}

} // namespace quill

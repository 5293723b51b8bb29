#include "ui/text_view/line_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QTextBoundaryFinder>

namespace quill
{

namespace
{

// Lines up to this length are measured on the fly; longer ones keep marks.
constexpr std::size_t kLongLine = 512;
constexpr std::size_t kMarkSpacing = 256;
// How far back an edit looks for the start of its word in a wrapped line;
// a longer word is wider than any row.
constexpr std::size_t kWordReach = 4096;
// Units after a row's end that decide whether the line may break there.
constexpr std::size_t kBreakContext = 16;
constexpr double kNoStop = std::numeric_limits<double>::infinity();

// The spaces a wrapped row may break after.
bool IsBreakingSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t';
}

} // namespace

LineGeometry::LineGeometry(const TextBuffer& buffer, const CharAdvances& advances)
    : buffer_(buffer), advances_(advances)
{
}

void LineGeometry::setWrapWidth(double width)
{
    width = std::max(0.0, width);
    if (width == wrapWidth_)
        return;
    wrapWidth_ = width;
    marks_.clear();
}

void LineGeometry::reset()
{
    marks_.clear();
    widths_.clear();
    if (!wraps())
        for (std::size_t line = 0; line < buffer_.lineCount(); ++line)
            countWidth(lineWidth(line), 1);
}

TextView LineGeometry::lineText(std::size_t line) const
{
    const std::size_t start = buffer_.lineStart(line);
    return buffer_.view(start, buffer_.lineEnd(line) - start);
}

bool LineGeometry::isLong(std::size_t line) const
{
    return buffer_.lineEnd(line) - buffer_.lineStart(line) > kLongLine;
}

std::size_t LineGeometry::walk(TextView text, std::size_t offset, double& x, std::size_t limit,
                               double stopX) const
{
    if (stopX == kNoStop) {
        // Without a stop, the sum ends at the limit, or past it when a pair
        // straddles it.
        std::size_t end = limit;
        if (end > offset && end < text.size() && QChar::isHighSurrogate(text[end - 1]) &&
            QChar::isLowSurrogate(text[end]))
            ++end;
        x = advances_.sum(text, offset, end, x);
        return end;
    }
    while (offset < limit) {
        std::size_t units = 1;
        const double advance = advances_.advance(text, offset, x, units);
        if (x + advance > stopX)
            break;
        x += advance;
        offset += units;
    }
    return offset;
}

void LineGeometry::extend(std::size_t line, Marks& marks, std::size_t until, double untilX) const
{
    const TextView text = lineText(line);
    if (marks.offsets.empty()) {
        marks.offsets.push_back(0);
        marks.xs.push_back(0);
    }
    std::size_t offset = marks.offsets.back();
    double x = marks.xs.back();
    if (wraps()) {
        // Each row takes what fits, and at least one character; the marks of
        // a wrapped line are row starts. Combining marks have no advance, so
        // they stay with the character before them.
        while (offset < text.size()) {
            if (offset > until)
                return;
            const std::size_t end = rowEnd(text, offset);
            if (end >= text.size())
                break;
            marks.offsets.push_back(end);
            marks.xs.push_back(0);
            offset = end;
        }
        marks.width = wrapWidth_;
    } else {
        while (offset < text.size()) {
            if (offset > until || x > untilX)
                return;
            const std::size_t target = std::min(text.size(), offset + kMarkSpacing);
            offset = walk(text, offset, x, target, kNoStop);
            if (offset < text.size()) {
                marks.offsets.push_back(offset);
                marks.xs.push_back(x);
            }
        }
        marks.width = x;
    }
    marks.complete = true;
}

const LineGeometry::Marks& LineGeometry::marks(std::size_t line, std::size_t offset, double x) const
{
    Marks& found = marks_[line];
    if (!found.complete &&
        (found.offsets.empty() || found.offsets.back() <= offset || found.xs.back() <= x))
        extend(line, found, offset, x);
    return found;
}

double LineGeometry::lineWidth(std::size_t line) const
{
    if (wraps())
        return wrapWidth_;
    if (isLong(line))
        return marks(line).width;
    double x = 0;
    const TextView text = lineText(line);
    walk(text, 0, x, text.size(), kNoStop);
    return x;
}

double LineGeometry::widest() const
{
    return widths_.empty() ? 0.0 : widths_.rbegin()->first;
}

void LineGeometry::countWidth(double width, int change)
{
    // Widths are counted by the whole pixel they reach. A line measured
    // again may come out a hair apart, so a count to take off is looked for
    // a pixel either side too.
    const auto pixel = static_cast<long>(std::ceil(width));
    if (change > 0) {
        ++widths_[pixel];
        return;
    }
    for (const long near : {pixel, pixel - 1, pixel + 1}) {
        const auto found = widths_.find(near);
        if (found != widths_.end()) {
            if (--found->second == 0)
                widths_.erase(found);
            return;
        }
    }
}

void LineGeometry::textAboutToChange(const TextChange& change)
{
    // The lines the change touches no longer count towards the widest;
    // textChanged counts them again as they come out.
    if (wraps())
        return;
    const std::size_t first = buffer_.lineOf(change.position);
    const std::size_t last = buffer_.lineOf(change.position + change.removed);
    for (std::size_t line = first; line <= last; ++line)
        countWidth(lineWidth(line), -1);
}

void LineGeometry::textChanged(const TextChange& change, std::size_t oldLineCount)
{
    const std::ptrdiff_t lineDelta = static_cast<std::ptrdiff_t>(buffer_.lineCount()) -
                                     static_cast<std::ptrdiff_t>(oldLineCount);
    const std::size_t first = buffer_.lineOf(change.position);
    const std::size_t last = buffer_.lineOf(change.position + change.inserted);
    const std::size_t oldLast =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(last) - lineDelta);

    // Marks of the first line hold up to the edit; those of the lines it
    // replaced go; those after it move with their lines.
    // Marks before the edit are not visited, and those after it only when
    // the number of lines changed, so typing costs the same however many long
    // lines the text holds.
    std::map<std::size_t, Marks> moved;
    for (auto it = marks_.lower_bound(first);
         it != marks_.end() && (it->first <= oldLast || lineDelta != 0);) {
        auto node = marks_.extract(it++);
        if (node.key() == first && first <= last) {
            Marks& kept = node.mapped();
            const std::size_t offset = change.position - buffer_.lineStart(first);
            std::size_t keep = 0;
            while (keep < kept.offsets.size() && kept.offsets[keep] <= offset)
                ++keep;
            if (wraps() && keep > 0)
                keep = keptRowStarts(first, kept, offset, keep);
            kept.offsets.resize(keep);
            kept.xs.resize(keep);
            kept.complete = false;
            moved.insert(std::move(node));
        } else if (node.key() > oldLast) {
            node.key() =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(node.key()) + lineDelta);
            moved.insert(std::move(node));
        }
    }
    marks_.merge(moved);

    if (!wraps())
        for (std::size_t line = first; line <= last && line < buffer_.lineCount(); ++line)
            countWidth(lineWidth(line), 1);
}

std::size_t LineGeometry::keptRowStarts(std::size_t line, const Marks& marks, std::size_t offset,
                                        std::size_t keep) const
{
    // A row ends at the last break it may take before its width runs out,
    // and whether the line may break somewhere depends on the text up to
    // there (for Thai, on the whole word). So an edit can move the end of
    // the row that holds the start of the edited word, and of the row
    // before, whose width may reach into it; the rows before those end
    // before either starts, and keep their starts.
    const TextView text = lineText(line);
    std::size_t word = std::min(offset, text.size());
    const std::size_t floor = word > kWordReach ? word - kWordReach : 0;
    while (word > floor && !IsBreakingSpace(text[word - 1]))
        --word;
    std::size_t row = static_cast<std::size_t>(
        std::upper_bound(marks.offsets.begin(), marks.offsets.begin() + keep, word) -
        marks.offsets.begin());
    // row is one past the mark at or before the word's start; the row
    // before that one is made again too.
    return std::max<std::size_t>(1, row - 1);
}

std::size_t LineGeometry::rowEnd(TextView text, std::size_t start) const
{
    // What fits.
    double x = 0;
    std::size_t end = walk(text, start, x, text.size(), wrapWidth_);
    if (end >= text.size())
        return text.size();
    // Spaces hang past the edge.
    if (IsBreakingSpace(text[end]) && end > start) {
        while (end < text.size() && IsBreakingSpace(text[end]))
            ++end;
        return end;
    }
    // The last place the line may break, by the rules of its script (after
    // spaces, between ideographs, between Thai words), within what fits.
    // The finders work on the text in place, with a buffer kept for them,
    // so a row costs no allocation.
    const std::size_t windowEnd = std::min(text.size(), end + kBreakContext);
    const auto* window = reinterpret_cast<const QChar*>(text.data() + start);
    const auto length = static_cast<qsizetype>(windowEnd - start);
    breakBuffer_.resize(static_cast<std::size_t>(length) + 1);
    const auto at = static_cast<qsizetype>(end - start);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, window, length, breakBuffer_.data(),
                              static_cast<qsizetype>(breakBuffer_.size()));
    lines.setPosition(at);
    const qsizetype opportunity = lines.isAtBoundary() ? at : lines.toPreviousBoundary();
    if (opportunity > 0)
        return start + static_cast<std::size_t>(opportunity);
    // A word wider than the row breaks anywhere, but never inside a
    // grapheme cluster; a row holds at least one cluster.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, window, length,
                                  breakBuffer_.data(), static_cast<qsizetype>(breakBuffer_.size()));
    graphemes.setPosition(at);
    qsizetype cluster = graphemes.isAtBoundary() ? at : graphemes.toPreviousBoundary();
    if (cluster <= 0) {
        graphemes.setPosition(0);
        cluster = graphemes.toNextBoundary();
    }
    return cluster > 0 ? start + static_cast<std::size_t>(cluster) : windowEnd;
}

Row LineGeometry::rowFrom(std::size_t line, std::size_t start, std::size_t end) const
{
    const std::size_t base = buffer_.lineStart(line);
    return {line, base + start, base + end};
}

Row LineGeometry::firstRow(std::size_t line) const
{
    if (!wraps())
        return {line, buffer_.lineStart(line), buffer_.lineEnd(line)};
    const std::size_t length = buffer_.lineEnd(line) - buffer_.lineStart(line);
    if (isLong(line)) {
        const Marks& found = marks(line, 0);
        return rowFrom(line, 0, found.offsets.size() > 1 ? found.offsets[1] : length);
    }
    Row next{line, buffer_.lineStart(line), buffer_.lineStart(line)};
    // A short line: walk its rows.
    const TextView text = lineText(line);
    next.end = next.start + (text.empty() ? 0 : rowEnd(text, 0));
    return next;
}

Row LineGeometry::lastRow(std::size_t line) const
{
    Row row = firstRow(line);
    if (!wraps())
        return row;
    if (isLong(line)) {
        const Marks& found = marks(line);
        return rowFrom(line, found.offsets.back(), buffer_.lineEnd(line) - buffer_.lineStart(line));
    }
    Row step = row;
    while (next(step) && step.line == line)
        row = step;
    return row;
}

bool LineGeometry::next(Row& row) const
{
    const std::size_t lineEnd = buffer_.lineEnd(row.line);
    if (!wraps() || row.end >= lineEnd) {
        if (row.line + 1 >= buffer_.lineCount())
            return false;
        row = firstRow(row.line + 1);
        return true;
    }
    const std::size_t base = buffer_.lineStart(row.line);
    if (isLong(row.line)) {
        const Marks& found = marks(row.line, row.end - base);
        const auto at =
            std::upper_bound(found.offsets.begin(), found.offsets.end(), row.end - base);
        row = rowFrom(row.line, row.end - base, at == found.offsets.end() ? lineEnd - base : *at);
        return true;
    }
    const TextView text = lineText(row.line);
    row = rowFrom(row.line, row.end - base, rowEnd(text, row.end - base));
    return true;
}

bool LineGeometry::previous(Row& row) const
{
    if (row.start == buffer_.lineStart(row.line)) {
        if (row.line == 0)
            return false;
        row = lastRow(row.line - 1);
        return true;
    }
    row = rowAt(row.start - 1);
    return true;
}

Row LineGeometry::rowAt(std::size_t position) const
{
    const std::size_t line = buffer_.lineOf(position);
    if (!wraps())
        return firstRow(line);
    const std::size_t base = buffer_.lineStart(line);
    const std::size_t offset = std::min(position, buffer_.lineEnd(line)) - base;
    if (isLong(line)) {
        const Marks& found = marks(line, offset);
        auto at = std::upper_bound(found.offsets.begin(), found.offsets.end(), offset);
        const std::size_t start = *(at - 1);
        // The end of the line belongs to its last row.
        if (offset == buffer_.lineEnd(line) - base && start == offset &&
            at - 1 != found.offsets.begin())
            return rowFrom(line, *(at - 2), offset);
        return rowFrom(line, start, at == found.offsets.end() ? buffer_.lineEnd(line) - base : *at);
    }
    Row row = firstRow(line);
    while (row.end < base + offset ||
           (row.end == base + offset && row.end < buffer_.lineEnd(line))) {
        Row step = row;
        if (!next(step) || step.line != line)
            break;
        row = step;
    }
    return row;
}

double LineGeometry::x(const Row& row, std::size_t position) const
{
    const std::size_t base = buffer_.lineStart(row.line);
    const TextView text = lineText(row.line);
    const std::size_t target = std::min(position, row.end) - base;
    std::size_t offset = row.start - base;
    double x = 0;
    if (!wraps() && isLong(row.line)) {
        const Marks& found = marks(row.line, target);
        const auto at = std::upper_bound(found.offsets.begin(), found.offsets.end(), target) - 1;
        offset = *at;
        x = found.xs[static_cast<std::size_t>(at - found.offsets.begin())];
    }
    walk(text, offset, x, target, kNoStop);
    return x;
}

std::size_t LineGeometry::positionAt(const Row& row, double wanted) const
{
    const std::size_t base = buffer_.lineStart(row.line);
    const TextView text = lineText(row.line);
    std::size_t offset = row.start - base;
    double x = 0;
    if (!wraps() && isLong(row.line)) {
        const Marks& found = marks(row.line, SIZE_MAX, wanted);
        const auto at = std::upper_bound(found.xs.begin(), found.xs.end(), wanted);
        const std::size_t index =
            at == found.xs.begin() ? 0 : static_cast<std::size_t>(at - found.xs.begin()) - 1;
        offset = found.offsets[index];
        x = found.xs[index];
    }
    const std::size_t limit = row.end - base;
    offset = walk(text, offset, x, limit, wanted);
    if (offset < limit) {
        // Past the middle of a character means after it.
        std::size_t units = 1;
        const double advance = advances_.advance(text, offset, x, units);
        if (wanted - x > advance / 2)
            offset += units;
    }
    // A wrapped row's end is the next row's start; the caret stays on this
    // row, before the spaces it ends with.
    if (wraps() && offset == limit && limit < buffer_.lineEnd(row.line) - base &&
        offset > row.start - base)
        offset -= (offset >= 2 && QChar::isLowSurrogate(text[offset - 1])) ? 2 : 1;
    return base + offset;
}

} // namespace quill

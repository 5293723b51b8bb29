#include "ui/text_view/line_geometry.h"

#include "core/text/split_work.h"
#include "ui/text_view/known_spans.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace quill
{

namespace
{

// Lines up to this length are measured on the fly; longer ones keep marks.
constexpr std::size_t kLongLine = 512;
constexpr std::size_t kMarkSpacing = 256;
// A line's marks are made on all the cores for a stretch at least this long.
constexpr std::size_t kMarkedInPieces = std::size_t{1} << 20;
// and at most this long a try.
constexpr std::size_t kMarkedATry = std::size_t{1} << 25;
// Lines counted towards the widest on all the cores, this many at a time.
constexpr std::size_t kLinesInPieces = std::size_t{1} << 16;
// Units of their first lines measured one at a time before the rest.
constexpr std::size_t kLearnt = std::size_t{1} << 16;
// Lines longer than this, without wrapping, count towards the widest by the
// width their first kForetelling units foretell, until measured to their end.
constexpr std::size_t kHugeLine = std::size_t{1} << 22;
constexpr std::size_t kForetelling = std::size_t{1} << 16;
// How far back an edit looks for the start of its word in a wrapped line;
// a longer word is wider than any row.
constexpr std::size_t kWordReach = 4096;
// Units after a row's end that decide whether the line may break there.
constexpr std::size_t kBreakContext = 16;
constexpr double kNoStop = std::numeric_limits<double>::infinity();
// A walk reads this many units at a time, with kContext units before them
// for the characters whose advance depends on what precedes them.
constexpr std::size_t kStretch = 1024;
constexpr std::size_t kContext = 32;

bool HoldsTab(TextView text)
{
    return text.find(u'\t') != TextView::npos;
}

// Letters of the scripts whose glyphs join or combine with their
// neighbours, so that a word drawn takes less room than its letters' own
// advances: Arabic and the scripts written like it, and the Indic and
// South-East Asian scripts with conjuncts.
bool JoinsLetters(char16_t unit)
{
    return (unit >= 0x0600 && unit <= 0x08FF) || (unit >= 0x0900 && unit <= 0x0DFF) ||
           (unit >= 0x0F00 && unit <= 0x109F) || (unit >= 0x1780 && unit <= 0x18AF) ||
           (unit >= 0xFB50 && unit <= 0xFDFF) || (unit >= 0xFE70 && unit <= 0xFEFE);
}

// Whether any of the text's units joins letters. Every such unit is at or
// above U+0600, which a block of units is tested for without a branch for
// each, so a row of other scripts is passed over at the speed of reading it.
bool HoldsJoiningLetters(TextView text)
{
    constexpr std::size_t kBlock = 16;
    std::size_t at = 0;
    for (; at + kBlock <= text.size(); at += kBlock) {
        bool high = false;
        for (std::size_t i = 0; i < kBlock; ++i)
            high |= text[at + i] >= 0x0600;
        if (high)
            break;
    }
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                       [](char16_t unit) { return unit >= 0x0600 && JoinsLetters(unit); });
}

// Where a wrapped row ends that starts the window (the row and the units
// after it) and fits `fits` units of it, when no space hangs there: at the
// last place the line may break, by the rules of its script (after spaces,
// between ideographs, between Thai words), within what fits; or, for a word
// wider than the row, anywhere but inside a grapheme cluster, and after one
// cluster at least. The finders work on the text in place, in the buffer
// given for their attributes, so a row costs no allocation.
std::size_t BreakWithin(TextView window, std::size_t fits, std::vector<unsigned char>& attributes)
{
    const auto* units = reinterpret_cast<const QChar*>(window.data());
    const auto length = static_cast<qsizetype>(window.size());
    attributes.resize(window.size() + 1);
    const auto at = static_cast<qsizetype>(fits);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, units, length, attributes.data(),
                              static_cast<qsizetype>(attributes.size()));
    lines.setPosition(at);
    const qsizetype opportunity = lines.isAtBoundary() ? at : lines.toPreviousBoundary();
    if (opportunity > 0)
        return static_cast<std::size_t>(opportunity);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, units, length, attributes.data(),
                                  static_cast<qsizetype>(attributes.size()));
    graphemes.setPosition(at);
    qsizetype cluster = graphemes.isAtBoundary() ? at : graphemes.toPreviousBoundary();
    if (cluster <= 0) {
        graphemes.setPosition(0);
        cluster = graphemes.toNextBoundary();
    }
    return cluster > 0 ? static_cast<std::size_t>(cluster) : window.size();
}

// What continues a run of joining letters: more of them, their marks, and
// the joiners.
bool IsPartOfJoinedRun(char16_t unit)
{
    if (JoinsLetters(unit) || unit == 0x200C || unit == 0x200D)
        return true;
    const auto category = QChar::category(unit);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// Units of the Arabic and Indic scripts that a line never breaks between:
// letters, digits, marks and joiners. (Tibetan, Myanmar and Khmer words
// may hold breaks, and their dandas and marks of punctuation do.)
bool HoldsNoBreak(char16_t unit)
{
    if (unit >= 0x0F00 && unit < 0xFB50)
        return unit == 0x200C || unit == 0x200D;
    if (unit == 0x0964 || unit == 0x0965)
        return false;
    const auto category = QChar::category(unit);
    return category == QChar::Letter_Other || category == QChar::Letter_Modifier ||
           category == QChar::Number_DecimalDigit || category == QChar::Mark_NonSpacing ||
           category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing ||
           category == QChar::Other_Format;
}

// How much of a run of joining letters is measured at once: more than any
// row holds.
constexpr std::size_t kJoinedReach = 512;
// How many runs' widths are kept.
constexpr std::size_t kJoinedWidthsKept = 4096;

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
    repeatedRow_.clear();
}

void LineGeometry::reset()
{
    marks_.clear();
    repeatedRow_.clear();
    joinedWidths_.clear();
    widths_.clear();
    if (!wraps())
        countLines(0, buffer_.lineCount());
}

bool LineGeometry::isLong(std::size_t line) const
{
    return buffer_.lineEnd(line) - buffer_.lineStart(line) > kLongLine;
}

namespace
{

// The last index in [0, size) whose value is at or before wanted, 0 for none,
// for values that rise with the index.
template <typename Value, typename Read>
std::size_t LastAtOrBefore(std::size_t size, Value wanted, Read read)
{
    std::size_t low = 0;
    std::size_t high = size;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (read(middle) <= wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return low == 0 ? 0 : low - 1;
}

} // namespace

std::size_t LineGeometry::Marks::atOffset(std::size_t wanted) const
{
    return LastAtOrBefore(size(), wanted, [this](std::size_t i) { return offset(i); });
}

std::size_t LineGeometry::Marks::atX(double wanted) const
{
    return LastAtOrBefore(size(), wanted, [this](std::size_t i) { return x(i); });
}

void LineGeometry::Marks::moveStep(std::size_t i)
{
    if (stepIndex == SIZE_MAX || (stepUnits == 0 && stepX == 0)) {
        stepIndex = i;
        stepUnits = 0;
        stepX = 0;
        return;
    }
    for (; stepIndex < i && stepIndex + 1 < size(); ++stepIndex) {
        offsets[stepIndex + 1] = static_cast<std::size_t>(
            static_cast<std::ptrdiff_t>(offsets[stepIndex + 1]) + stepUnits);
        xs[stepIndex + 1] += stepX;
    }
    for (; stepIndex > i; --stepIndex) {
        offsets[stepIndex] =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offsets[stepIndex]) - stepUnits);
        xs[stepIndex] -= stepX;
    }
    stepIndex = i;
    // With no mark after the step's place, the step is spent.
    if (stepIndex + 1 >= size())
        settle();
}

void LineGeometry::Marks::settle()
{
    if (stepIndex != SIZE_MAX && (stepUnits != 0 || stepX != 0))
        for (std::size_t i = stepIndex + 1; i < size(); ++i) {
            offsets[i] =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offsets[i]) + stepUnits);
            xs[i] += stepX;
        }
    stepIndex = SIZE_MAX;
    stepUnits = 0;
    stepX = 0;
}

std::size_t LineGeometry::walk(std::size_t line, std::size_t offset, double& x, std::size_t limit,
                               double stopX, bool* tab) const
{
    bool metTab = false;
    const std::size_t base = buffer_.lineStart(line);
    const std::size_t length = buffer_.lineEnd(line) - base;
    limit = std::min(limit, length);
    while (offset < limit) {
        // One stretch, with the unit after it (a pair may straddle its end)
        // and some context before it.
        const std::size_t origin = offset > kContext ? offset - kContext : 0;
        const std::size_t stretchEnd = std::min(limit, offset + kStretch);
        const TextView text =
            buffer_.view(base + origin, std::min(length, stretchEnd + 1) - origin);
        std::size_t at = offset - origin;
        const std::size_t stop = stretchEnd - origin;
        if (stopX == kNoStop) {
            // Without a stop, the sum ends at the stretch's end, or past it
            // when a pair straddles it.
            std::size_t end = stop;
            if (end > at && end < text.size() && QChar::isHighSurrogate(text[end - 1]) &&
                QChar::isLowSurrogate(text[end]))
                ++end;
            x = advances_.sum(text, at, end, x, metTab);
            offset = origin + end;
            continue;
        }
        while (at < stop) {
            std::size_t units = 1;
            const double advance = advances_.advance(text, at, x, units);
            if (x + advance > stopX)
                return origin + at;
            x += advance;
            at += units;
        }
        offset = origin + at;
    }
    if (tab != nullptr)
        *tab = *tab || metTab;
    return offset;
}

void LineGeometry::extend(std::size_t line, Marks& marks, std::size_t until, double untilX) const
{
    const std::size_t length = buffer_.lineEnd(line) - buffer_.lineStart(line);
    if (marks.offsets.empty()) {
        marks.offsets.push_back(0);
        marks.xs.push_back(0);
    }
    // New marks go at the end, so every mark is stored as it reads first.
    marks.settle();
    std::size_t offset = marks.offsets.back();
    double x = marks.xs.back();
    if (wraps()) {
        // Each row takes what fits, and at least one character; the marks of
        // a wrapped line are row starts. Combining marks have no advance, so
        // they stay with the character before them.
        while (offset < length) {
            if (offset > until)
                return;
            const std::size_t end = rowEnd(line, offset);
            if (end >= length)
                break;
            marks.offsets.push_back(end);
            marks.xs.push_back(0);
            offset = end;
        }
        marks.width = wrapWidth_;
    } else {
        // Where the marks may next be made in pieces on all the cores.
        std::size_t inPiecesFrom = offset;
        while (offset < length) {
            if (offset > until || x > untilX)
                return;
            // A huge stretch to measure to a place, as to a caret at the end
            // of a line of megabytes, is measured on all the cores as far as
            // its characters are known. Where it stops at one that is not,
            // the walk measures on from there for a while.
            // A try measures a stretch of bounded length, so that one that
            // stops soon costs little.
            const std::size_t reach = std::min(
                {length, offset + kMarkedATry, until >= length ? length : until + kMarkSpacing});
            if (untilX == kNoStop && offset >= inPiecesFrom && reach - offset >= kMarkedInPieces) {
                const auto [first, second] =
                    buffer_.pieces(buffer_.lineStart(line) + offset, reach - offset);
                const std::vector<double> ends =
                    KnownSpanEnds(advances_, first, second, kMarkSpacing, x);
                for (const double end : ends) {
                    offset += kMarkSpacing;
                    x = end;
                    if (offset < length) {
                        marks.offsets.push_back(offset);
                        marks.xs.push_back(x);
                    }
                }
                // A try that measured all it was given tries again from its
                // end; one that stopped leaves the walk a stretch first.
                const bool whole = ends.size() == (first.size() + second.size()) / kMarkSpacing;
                inPiecesFrom = whole ? offset : offset + kMarkedInPieces;
                continue;
            }
            const std::size_t target = std::min(length, offset + kMarkSpacing);
            offset = walk(line, offset, x, target, kNoStop, &marks.tabs);
            if (offset < length) {
                marks.offsets.push_back(offset);
                marks.xs.push_back(x);
            }
        }
        marks.width = x;
        // A huge line counted by its foretold width now counts by its own.
        if (marks.foretold >= 0) {
            countWidth(marks.foretold, -1);
            countWidth(marks.width, 1);
            marks.foretold = -1;
            widestCorrected_ = true;
        }
    }
    marks.complete = true;
}

const LineGeometry::Marks& LineGeometry::marks(std::size_t line, std::size_t offset, double x) const
{
    Marks& found = marks_[line];
    // A view that reaches the end of a huge line's foretold width measures
    // the line to its own end, which may lie further on than foretold, so
    // that the bar's range comes to the line's end.
    if (!found.complete && found.foretold >= 0 && x != kNoStop && x >= found.foretold)
        extend(line, found, SIZE_MAX, kNoStop);
    else if (!found.complete &&
             (found.offsets.empty() || found.offset(found.size() - 1) <= offset ||
              found.x(found.size() - 1) <= x))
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
    walk(line, 0, x, SIZE_MAX, kNoStop);
    return x;
}

double LineGeometry::widest() const
{
    return widths_.empty() ? 0.0 : static_cast<double>(widths_.rbegin()->first);
}

void LineGeometry::countLine(std::size_t line, int change)
{
    const std::size_t length = buffer_.lineEnd(line) - buffer_.lineStart(line);
    const auto found = marks_.find(line);
    if (change < 0 && found != marks_.end() && found->second.foretold >= 0) {
        countWidth(found->second.foretold, -1);
        found->second.foretold = -1;
        return;
    }
    // What is left to measure: none of a measured line, the part after its
    // marks of one measured up to an edit, as after a key typed at its end.
    std::size_t unmeasured = length;
    if (found != marks_.end() && found->second.size() > 0)
        unmeasured =
            found->second.complete
                ? 0
                : length - std::min(length, found->second.offset(found->second.size() - 1));
    if (unmeasured <= kHugeLine) {
        countWidth(lineWidth(line), change);
        return;
    }
    // The start of the line foretells its width: every unit as wide as the
    // widest of its first few. Rather too wide than too narrow, so that the
    // scroll bar's end shows the line's end, where the view measures the
    // line and the bar's range follows.
    Marks& start = marks_[line];
    start.settle();
    if (start.offsets.empty() || start.offsets.back() < kForetelling)
        extend(line, start, kForetelling, kNoStop);
    if (start.complete) {
        countWidth(start.width, change);
        return;
    }
    // The sample is read once for the line: an edit of it, as a key typed
    // at its end, counts it again from what was found.
    if (start.widestAdvance < 0) {
        const std::size_t sample = std::min(length, kForetelling);
        const TextView text = buffer_.view(buffer_.lineStart(line), sample);
        start.widestAdvance = 0;
        for (std::size_t at = 0; at < sample;) {
            std::size_t units = 1;
            start.widestAdvance =
                std::max(start.widestAdvance, advances_.advance(text, at, 0, units));
            at += units;
        }
    }
    start.foretold = std::ceil(start.widestAdvance * static_cast<double>(length));
    countWidth(start.foretold, change);
}

void LineGeometry::countWidth(double width, int change) const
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
    removedTab_ = HoldsTab(buffer_.view(change.position, change.removed));
    const std::size_t first = buffer_.lineOf(change.position);
    const std::size_t last = buffer_.lineOf(change.position + change.removed);
    for (std::size_t line = first; line <= last; ++line)
        countLine(line, -1);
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
            if (wraps() || lineDelta != 0 || !shiftMarks(first, kept, change)) {
                const std::size_t offset = change.position - buffer_.lineStart(first);
                kept.settle();
                auto keep = static_cast<std::size_t>(
                    std::upper_bound(kept.offsets.begin(), kept.offsets.end(), offset) -
                    kept.offsets.begin());
                if (wraps() && keep > 0)
                    keep = keptRowStarts(first, kept, offset, keep);
                kept.offsets.resize(keep);
                kept.xs.resize(keep);
                kept.complete = false;
            }
            moved.insert(std::move(node));
        } else if (node.key() > oldLast) {
            node.key() =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(node.key()) + lineDelta);
            moved.insert(std::move(node));
        }
    }
    marks_.merge(moved);

    if (!wraps())
        countLines(first, std::min(last + 1, buffer_.lineCount()));
}

void LineGeometry::countLines(std::size_t first, std::size_t end)
{
    // The first lines one at a time: they meet most of the characters the
    // rest hold, whose advances are then known.
    for (std::size_t measured = 0;
         first < end && (end - first < kLinesInPieces || measured < kLearnt); ++first) {
        measured += buffer_.lineNext(first) - buffer_.lineStart(first);
        countLine(first, 1);
    }
    if (first == end)
        return;
    // Many lines, as a paste of megabytes brings, are measured on all the
    // cores. Each piece counts the widths of its short lines whose
    // characters' advances are all known; the others are counted here
    // after, as one at a time would count them.
    struct Counted {
        std::map<long, std::size_t> widths;
        std::vector<std::size_t> left;
    };
    std::vector<Counted> pieces(PieceCount(end - first, kLinesInPieces));
    InPieces(end - first, kLinesInPieces, [&](std::size_t i, std::size_t begin, std::size_t stop) {
        Counted& counted = pieces[i];
        for (std::size_t line = first + begin; line < first + stop; ++line) {
            const std::size_t start = buffer_.lineStart(line);
            const std::size_t length = buffer_.lineEnd(line) - start;
            double x = 0;
            bool known = length <= kLongLine;
            if (known)
                for (const TextView piece :
                     {buffer_.pieces(start, length).first, buffer_.pieces(start, length).second})
                    known = known && advances_.sumKnown(piece.data(), piece.data() + piece.size(),
                                                        x) == piece.data() + piece.size();
            if (known)
                ++counted.widths[static_cast<long>(std::ceil(x))];
            else
                counted.left.push_back(line);
        }
    });
    for (const Counted& counted : pieces) {
        for (const auto& [pixel, lines] : counted.widths)
            widths_[pixel] += lines;
        for (const std::size_t line : counted.left)
            countLine(line, 1);
    }
}

bool LineGeometry::shiftMarks(std::size_t line, Marks& marks, const TextChange& change) const
{
    // Tabs go to the next stop from where they stand, so moving the x before
    // them does not move what follows by as much; such a line is measured
    // again from the edit on.
    const std::size_t base = buffer_.lineStart(line);
    if (marks.tabs || removedTab_ || HoldsTab(buffer_.view(change.position, change.inserted)) ||
        marks.size() == 0)
        return false;
    const std::size_t offset = change.position - base;
    // Where the edit meets the text around it, a surrogate may have found or
    // lost its other half, and the x of the marks before the edit with it.
    const std::size_t lineLength = buffer_.lineEnd(line) - base;
    for (const std::size_t edge : {offset, offset + change.inserted})
        for (std::size_t at = edge > 0 ? edge - 1 : 0; at <= edge && at < lineLength; ++at)
            if (QChar::isSurrogate(buffer_.at(base + at)))
                return false;
    const std::size_t oldEnd = offset + change.removed;
    const std::size_t newEnd = offset + change.inserted;
    const auto units =
        static_cast<std::ptrdiff_t>(change.inserted) - static_cast<std::ptrdiff_t>(change.removed);
    // The marks up to the edit hold. The first mark well past it (a
    // character's advance may depend on the few before it) moves by the
    // units added and by the x they add, which one walk from the last mark
    // that holds finds; every mark after it moves as far, in one step.
    const std::size_t keep = marks.atOffset(offset);
    std::size_t moved = marks.atOffset(oldEnd + kContext) + 1;
    if (moved >= marks.size()) {
        // No mark that far: the line is measured on from the edit.
        return false;
    }
    marks.moveStep(moved - 1);
    const std::size_t movedOffset = marks.offset(moved);
    const double oldX = marks.x(moved);
    // The marks in between are measured again, one walk from the last that
    // holds. Where typing in one place has made a stretch between two marks
    // long, marks go into it, so a query there stays a mark's stretch long.
    std::size_t at = marks.offsets[keep];
    double x = marks.xs[keep];
    std::vector<std::size_t> addedOffsets;
    std::vector<double> addedXs;
    std::size_t addedAt = 0;
    for (std::size_t i = keep + 1; i <= moved; ++i) {
        const std::size_t old = i == moved ? movedOffset : marks.offsets[i];
        const std::size_t target =
            old <= oldEnd ? newEnd
                          : static_cast<std::size_t>(static_cast<std::ptrdiff_t>(old) + units);
        if (target > at + 2 * kMarkSpacing && addedOffsets.empty()) {
            addedAt = i;
            while (target > at + 2 * kMarkSpacing) {
                at = walk(line, at, x, at + kMarkSpacing, kNoStop);
                addedOffsets.push_back(at);
                addedXs.push_back(x);
            }
        }
        at = walk(line, at, x, target, kNoStop);
        if (i < moved) {
            marks.offsets[i] = at;
            marks.xs[i] = x;
        }
    }
    if (!addedOffsets.empty()) {
        const auto where = static_cast<std::ptrdiff_t>(addedAt);
        marks.offsets.insert(marks.offsets.begin() + where, addedOffsets.begin(),
                             addedOffsets.end());
        marks.xs.insert(marks.xs.begin() + where, addedXs.begin(), addedXs.end());
        marks.stepIndex += addedOffsets.size();
    }
    const double shift = x - oldX;
    marks.stepUnits += units;
    marks.stepX += shift;
    marks.width += shift;
    return true;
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
    const std::size_t base = buffer_.lineStart(line);
    std::size_t word = std::min(offset, buffer_.lineEnd(line) - base);
    const std::size_t floor = word > kWordReach ? word - kWordReach : 0;
    while (word > floor && !IsBreakingSpace(buffer_.at(base + word - 1)))
        --word;
    std::size_t row = static_cast<std::size_t>(
        std::upper_bound(marks.offsets.begin(), marks.offsets.begin() + keep, word) -
        marks.offsets.begin());
    // row is one past the mark at or before the word's start. The two rows
    // before that one are made again too: whether a row may end after its
    // spaces depends on what follows them (there is no break before "!",
    // however many spaces stand before it), and random edits find rows two
    // before the edited word that moved.
    return row > 2 ? row - 2 : 1;
}

std::size_t LineGeometry::rowEnd(std::size_t line, std::size_t start) const
{
    const std::size_t base = buffer_.lineStart(line);
    const std::size_t length = buffer_.lineEnd(line) - base;
    // A row of the same text as the last one measured ends at the same
    // place in it: a line of one repeating pattern, as hex pairs are, wraps
    // into rows of the same text, each then found by one comparison.
    // (Compared as bytes: a comparison of char16_t goes a unit at a time.)
    if (!repeatedRow_.empty() && start + repeatedRow_.size() < length &&
        std::memcmp(buffer_.view(base + start, repeatedRow_.size()).data(), repeatedRow_.data(),
                    repeatedRow_.size() * sizeof(char16_t)) == 0)
        return start + repeatedRowEnd_;
    // What fits.
    double x = 0;
    std::size_t end = walk(line, start, x, length, wrapWidth_);
    if (end >= length)
        return length;
    // Joined letters take less room than their own advances say.
    const TextView reached =
        buffer_.view(base + start, std::min(length, end + kBreakContext) - start);
    const bool joined = HoldsJoiningLetters(reached);
    if (joined) {
        end = shapedFit(line, start);
        if (end >= length)
            return length;
    }
    // The row and the text just after it.
    const std::size_t windowEnd = std::min(length, end + kBreakContext);
    const TextView row = buffer_.view(base + start, windowEnd - start);
    std::size_t rowEnd = 0;
    std::size_t read = windowEnd;
    if (IsBreakingSpace(row[end - start]) && end > start) {
        // Spaces hang past the edge.
        while (end < length && IsBreakingSpace(buffer_.at(base + end)))
            ++end;
        rowEnd = end;
        read = std::max(read, end + 1);
    } else {
        rowEnd = start + BreakWithin(row, end - start, breakBuffer_);
    }
    // The row's end depends only on the units read, when the line's end is
    // not among them, none joins and each one's advance is its own (a tab's
    // and a pair's depend on what stands before them, and are never kept).
    if (!joined && read < length) {
        const TextView units = buffer_.view(base + start, read - start);
        if (std::all_of(units.begin(), units.end(),
                        [this](char16_t unit) { return advances_.knownAdvance(unit) >= 0; })) {
            repeatedRow_.assign(units);
            repeatedRowEnd_ = rowEnd - start;
        }
    }
    return rowEnd;
}

std::size_t LineGeometry::shapedFit(std::size_t line, std::size_t start) const
{
    // The row is walked as the advances measure it, but each run of letters
    // that join counts as a piece of its own, as wide as it is drawn: so a
    // row holds as many joined letters as Qt's editors fit in it.
    const std::size_t base = buffer_.lineStart(line);
    const std::size_t length = buffer_.lineEnd(line) - base;
    double x = 0;
    std::size_t at = start;
    while (at < length) {
        std::size_t run = at;
        while (run < length && !JoinsLetters(buffer_.at(base + run)))
            ++run;
        const std::size_t reached = walk(line, at, x, run, wrapWidth_);
        if (reached < run || run == length)
            return reached;
        // The run goes on through its letters, their marks and joiners; a
        // run wider than any row is measured in part.
        std::size_t runEnd = run + 1;
        const std::size_t limit = std::min(length, run + kJoinedReach);
        while (runEnd < limit && IsPartOfJoinedRun(buffer_.at(base + runEnd)))
            ++runEnd;
        const TextView letters = buffer_.view(base + run, runEnd - run);
        const double width = joinedWidth(letters);
        if (x + width > wrapWidth_) {
            // A word the line can't break in goes to the next row whole,
            // unless the row holds nothing before it.
            if (run > start && std::all_of(letters.begin(), letters.end(), HoldsNoBreak))
                return run;
            return run + joinedFit(letters, wrapWidth_ - x);
        }
        x += width;
        at = runEnd;
    }
    return length;
}

namespace
{

// A run of letters laid out as Qt's editors lay it out, shaped.
std::unique_ptr<QTextLayout> JoinedLayout(TextView letters, const QFont& font)
{
    QString shown(static_cast<qsizetype>(letters.size()), Qt::Uninitialized);
    std::transform(letters.begin(), letters.end(), shown.begin(),
                   [](char16_t unit) { return QChar(ShownUnit(unit)); });
    QFont shaped = font;
    shaped.setStyleStrategy(QFont::StyleStrategy(shaped.styleStrategy() & ~QFont::PreferNoShaping));
    auto layout = std::make_unique<QTextLayout>(shown, shaped);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

} // namespace

double LineGeometry::joinedWidth(TextView letters) const
{
    // Words recur, so their widths are kept, a bounded number of them. The
    // width is how far the run moves the pen, as the rows' other characters
    // count, not how far its glyphs reach.
    std::u16string key(letters);
    if (const auto known = joinedWidths_.find(key); known != joinedWidths_.end())
        return known->second;
    if (joinedWidths_.size() >= kJoinedWidthsKept)
        joinedWidths_.clear();
    const double width = JoinedLayout(letters, advances_.font())->lineAt(0).horizontalAdvance();
    joinedWidths_.emplace(std::move(key), width);
    return width;
}

std::size_t LineGeometry::joinedFit(TextView letters, double room) const
{
    // The most whole clusters from the run's start that fit in room, their
    // width taken between the run's start and their end on screen (either
    // way round: a run is all of one direction).
    const auto layout = JoinedLayout(letters, advances_.font());
    const QTextLine row = layout->lineAt(0);
    const double origin = row.cursorToX(0);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, layout->text());
    std::size_t fit = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        if (std::abs(row.cursorToX(static_cast<int>(at)) - origin) > room)
            break;
        fit = static_cast<std::size_t>(at);
    }
    return fit;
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
    next.end = next.start + (length == 0 ? 0 : rowEnd(line, 0));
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
    row = rowFrom(row.line, row.end - base, rowEnd(row.line, row.end - base));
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
    const std::size_t target = std::min(position, row.end) - base;
    std::size_t offset = row.start - base;
    double x = 0;
    if (!wraps() && isLong(row.line)) {
        const Marks& found = marks(row.line, target);
        const std::size_t at = found.atOffset(target);
        offset = found.offset(at);
        x = found.x(at);
    }
    walk(row.line, offset, x, target, kNoStop);
    return x;
}

std::size_t LineGeometry::positionAt(const Row& row, double wanted) const
{
    const std::size_t base = buffer_.lineStart(row.line);
    std::size_t offset = row.start - base;
    double x = 0;
    if (!wraps() && isLong(row.line)) {
        const Marks& found = marks(row.line, SIZE_MAX, wanted);
        const std::size_t index = found.atX(wanted);
        offset = found.offset(index);
        x = found.x(index);
    }
    const std::size_t limit = row.end - base;
    offset = walk(row.line, offset, x, limit, wanted);
    if (offset < limit) {
        // Past the middle of a character means after it.
        const std::size_t origin = offset > kContext ? offset - kContext : 0;
        const TextView text = buffer_.view(
            base + origin, std::min(buffer_.lineEnd(row.line) - base, offset + 2) - origin);
        std::size_t units = 1;
        const double advance = advances_.advance(text, offset - origin, x, units);
        if (wanted - x > advance / 2)
            offset += units;
    }
    // A wrapped row's end is the next row's start; the caret stays on this
    // row, before the spaces it ends with.
    if (wraps() && offset == limit && limit < buffer_.lineEnd(row.line) - base &&
        offset > row.start - base)
        offset -= (offset >= 2 && QChar::isLowSurrogate(buffer_.at(base + offset - 1))) ? 2 : 1;
    return base + offset;
}

} // namespace quill

#pragma once

#include "core/text/editable_text.h"
#include "ui/text_view/char_advances.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace quill
{

// The spaces a wrapped row may break after, which hang past its edge.
inline bool IsBreakingSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t';
}

// One row of a view: a whole line, or the part of a wrapped line that fits
// the width. end is where its characters end (before a line break, or where
// the next row of the same line starts).
struct Row {
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const Row&) const = default;
};

// Where a row's text ends for End and for a screen reader's line, as in Qt's
// editors: a wrapped row before the white space it breaks after (a space, a
// tab, a no-break space), any other row at its end.
inline std::size_t RowTextEnd(const TextBuffer& buffer, const Row& row)
{
    if (row.end < buffer.lineEnd(row.line) && row.end > row.start &&
        QChar::isSpace(buffer.at(row.end - 1)))
        return row.end - 1;
    return row.end;
}

// Where a view draws the characters of a row: the x of a caret position,
// and the position nearest an x, in the row's own pixels. A layout places
// them by their advances; a view by its shaped glyphs, which on a line
// mixing directions are not where the advances put them.
class RowPlacement
{
public:
    virtual double x(const Row& row, std::size_t position) const = 0;
    virtual std::size_t positionAt(const Row& row, double x) const = 0;

protected:
    ~RowPlacement() = default;
};

// Where the characters of each line stand, from the advances of its units.
// A long line keeps marks: in a view without wrapping, the x of every
// 256th unit, so any x is found from the nearest mark; in a wrapping view,
// the start of every row. Marks are made the first time a line is asked
// about, as far as the question needs, kept, and after an edit kept up to
// the edit, so an edit costs what it changes and a query costs at most a
// mark's stretch.
class LineGeometry final : public RowPlacement
{
public:
    LineGeometry(const TextBuffer& buffer, const CharAdvances& advances);

    // 0: no wrapping; else rows break after spaces, or anywhere in a word
    // wider than the row, before this width.
    void setWrapWidth(double width);
    bool wraps() const { return wrapWidth_ > 0; }

    // Told before and after each change of the text, after it with the
    // line count before it.
    void textAboutToChange(const TextChange& change);
    void textChanged(const TextChange& change, std::size_t oldLineCount);
    // Forgets every mark, for a new font.
    void reset();

    // The width of the widest line, without wrapping, to the next whole
    // pixel: kept up to date by each change, growing and shrinking with
    // the lines it touches. A huge line counts at first by the width its
    // start foretells, and by its own once it is measured to its end, as
    // when the view reaches there.
    double widest() const;
    double lineWidth(std::size_t line) const;
    // Whether widest() changed since last asked, as a huge line's foretold
    // width gave way to its own.
    bool takeWidestCorrected() const { return std::exchange(widestCorrected_, false); }

    Row rowAt(std::size_t position) const;
    Row firstRow(std::size_t line) const;
    Row lastRow(std::size_t line) const;
    bool next(Row& row) const;
    bool previous(Row& row) const;

    // The x of position in its row, from the row's start (a line's start
    // without wrapping).
    double x(const Row& row, std::size_t position) const override;
    // The position in row nearest to x.
    std::size_t positionAt(const Row& row, double x) const override;

private:
    // In a wrapping view the marks are row starts, each x 0. Without
    // wrapping, an edit that adds no line break and no tab shifts the marks
    // after it by the units and the x it added: that shift is kept as a
    // pending step (the marks after stepIndex are stored without it), so
    // typing in one place of a long line costs the same wherever it is.
    struct Marks {
        std::vector<std::size_t> offsets; // from the line's start
        std::vector<double> xs;
        double width = 0;
        bool complete = false;
        bool tabs = false; // a tab stands in the marked part of the line
        std::size_t stepIndex = SIZE_MAX;
        std::ptrdiff_t stepUnits = 0;
        double stepX = 0;
        // The width the widest count holds for a huge line not yet measured
        // to its end; negative where it holds the line's own or none.
        double foretold = -1;
        // The widest advance among the line's first units, that foretells
        // it, found once; negative until then.
        double widestAdvance = -1;

        std::size_t size() const { return offsets.size(); }
        std::size_t offset(std::size_t i) const
        {
            return i > stepIndex ? static_cast<std::size_t>(
                                       static_cast<std::ptrdiff_t>(offsets[i]) + stepUnits)
                                 : offsets[i];
        }
        double x(std::size_t i) const { return i > stepIndex ? xs[i] + stepX : xs[i]; }
        // The last mark at or before offset, and the last at or before x.
        std::size_t atOffset(std::size_t offset) const;
        std::size_t atX(double x) const;
        // Stores the step in the marks up to i, or takes it out of those after.
        void moveStep(std::size_t i);
        // Stores the step in every mark.
        void settle();
    };

    // The line's marks, made at least past offset and past x.
    const Marks& marks(std::size_t line, std::size_t offset = SIZE_MAX,
                       double x = std::numeric_limits<double>::infinity()) const;
    void extend(std::size_t line, Marks& marks, std::size_t offset, double x) const;
    bool isLong(std::size_t line) const;
    void countWidth(double width, int change) const;
    // Counts a line's width towards the widest, or takes it off: a huge
    // line's foretold width while it is not measured to its end.
    void countLine(std::size_t line, int change);
    // Counts the lines [first, end) towards the widest.
    void countLines(std::size_t first, std::size_t end);
    Row rowFrom(std::size_t line, std::size_t start, std::size_t end) const;
    // How many of a wrapped line's row starts still hold after an edit at
    // offset, of the keep at or before it.
    std::size_t keptRowStarts(std::size_t line, const Marks& marks, std::size_t offset,
                              std::size_t keep) const;
    // Where a wrapped row from start ends: after the last space that fits,
    // or anywhere when a word is wider than the row.
    std::size_t rowEnd(std::size_t line, std::size_t start) const;
    // How much of a line from start fits a row, runs of letters that join
    // measured as they are drawn.
    std::size_t shapedFit(std::size_t line, std::size_t start) const;
    double joinedWidth(TextView letters) const;
    // How many units of a run of joining letters fit in room.
    std::size_t joinedFit(TextView letters, double room) const;
    // Walks from offset at pen x in the line up to limit, or until the pen
    // passes stopX; returns the offset reached. It reads the line a stretch
    // at a time, so it costs what it walks wherever the buffer's gap is.
    // Without a stop, tab is set where it walked over a tab.
    std::size_t walk(std::size_t line, std::size_t offset, double& x, std::size_t limit,
                     double stopX, bool* tab = nullptr) const;
    // After an edit of a long line without wrapping: moves the marks after
    // it by what it added, true to the unit and the pixel; false when the
    // line holds tabs, whose width depends on where they stand.
    bool shiftMarks(std::size_t line, Marks& marks, const TextChange& change) const;

    const TextBuffer& buffer_;
    const CharAdvances& advances_;
    double wrapWidth_ = 0;
    // How many lines reach each width, in whole pixels, without wrapping.
    mutable std::map<long, std::size_t> widths_;
    mutable bool widestCorrected_ = false;
    mutable std::map<std::size_t, Marks> marks_;
    // Where the boundary finders of a wrapped row keep their attributes.
    mutable std::vector<unsigned char> breakBuffer_;
    // The last wrapped row measured whose end its own units decide, and
    // where in it the row ends.
    mutable Text repeatedRow_;
    mutable std::size_t repeatedRowEnd_ = 0;
    // The drawn widths of runs of joining letters met in wrapped rows.
    mutable std::unordered_map<std::u16string, double> joinedWidths_;
    // Whether the text an edit is about to remove holds a tab.
    bool removedTab_ = false;
};

} // namespace quill

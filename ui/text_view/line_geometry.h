#pragma once

#include "core/editable_text.h"
#include "ui/text_view/char_advances.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>

namespace quill
{

// One row of a view: a whole line, or the part of a wrapped line that fits
// the width. end is where its characters end (before a line break, or where
// the next row of the same line starts).
struct Row {
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const Row&) const = default;
};

// Where the characters of each line stand, from the advances of its units.
// A long line keeps marks: in a view without wrapping, the x of every
// 256th unit, so any x is found from the nearest mark; in a wrapping view,
// the start of every row. Marks are made the first time a line is asked
// about, as far as the question needs, kept, and after an edit kept up to
// the edit, so an edit costs what it changes and a query costs at most a
// mark's stretch.
class LineGeometry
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
    // the lines it touches.
    double widest() const;
    double lineWidth(std::size_t line) const;

    Row rowAt(std::size_t position) const;
    Row firstRow(std::size_t line) const;
    Row lastRow(std::size_t line) const;
    bool next(Row& row) const;
    bool previous(Row& row) const;

    // The x of position in its row, from the row's start (a line's start
    // without wrapping).
    double x(const Row& row, std::size_t position) const;
    // The position in row nearest to x.
    std::size_t positionAt(const Row& row, double x) const;

private:
    struct Marks {
        std::vector<std::size_t> offsets; // from the line's start
        std::vector<double> xs;
        double width = 0;
        bool complete = false;
    };

    TextView lineText(std::size_t line) const;
    // The line's marks, made at least past offset and past x.
    const Marks& marks(std::size_t line, std::size_t offset = SIZE_MAX,
                       double x = std::numeric_limits<double>::infinity()) const;
    void extend(std::size_t line, Marks& marks, std::size_t offset, double x) const;
    bool isLong(std::size_t line) const;
    void countWidth(double width, int change);
    Row rowFrom(std::size_t line, std::size_t start, std::size_t end) const;
    // How many of a wrapped line's row starts still hold after an edit at
    // offset, of the keep at or before it.
    std::size_t keptRowStarts(std::size_t line, const Marks& marks, std::size_t offset,
                              std::size_t keep) const;
    // Where a wrapped row from start ends: after the last space that fits,
    // or anywhere when a word is wider than the row.
    std::size_t rowEnd(TextView text, std::size_t start) const;
    // Walks from offset at pen x in line text up to limit, or until the pen
    // passes stopX; returns the offset reached.
    std::size_t walk(TextView text, std::size_t offset, double& x, std::size_t limit,
                     double stopX) const;

    const TextBuffer& buffer_;
    const CharAdvances& advances_;
    double wrapWidth_ = 0;
    // How many lines reach each width, in whole pixels, without wrapping.
    std::map<long, std::size_t> widths_;
    mutable std::map<std::size_t, Marks> marks_;
    // Where the boundary finders of a wrapped row keep their attributes.
    mutable std::vector<unsigned char> breakBuffer_;
};

} // namespace quill

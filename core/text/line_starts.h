#pragma once

#include "core/text/gap_vector.h"

#include <cstddef>
#include <vector>

namespace quill
{

// The ascending start positions of a text's lines, the first always 0. An
// edit moves every start after it by the same amount; that shift is kept as
// a pending step (an index and an amount) and applied only as far as a later
// edit or query needs, so edits in one place cost O(1) however many lines
// follow. The starts are held in a gap vector, so adding or removing lines
// costs what is added or removed, not the lines after them.
class LineStarts
{
public:
    LineStarts() { reset(); }

    std::size_t count() const { return starts_.size(); }
    std::size_t operator[](std::size_t line) const
    {
        const std::size_t stored = starts_[line];
        return line > stepLine_ ? stored + static_cast<std::size_t>(step_) : stored;
    }

    // The last line whose start is at or before position.
    std::size_t lineOf(std::size_t position) const;
    // The first line whose start is after position; count() when none is.
    std::size_t firstAfter(std::size_t position) const;

    // Every start of a line after line moves by delta.
    void shiftAfter(std::size_t line, std::ptrdiff_t delta);
    // Lines [from, from + removed) go; the starts given take their place.
    void replace(std::size_t from, std::size_t removed, const std::vector<std::size_t>& starts);
    // Back to one line starting at 0.
    void reset();

private:
    // Stores the step in the starts up to line, or takes it back out of
    // those after it, so that the step starts after line.
    void moveStep(std::size_t line);

    GapVector<std::vector<std::size_t>> starts_;
    // Starts after stepLine_ are stored without step_.
    std::size_t stepLine_ = 0;
    std::ptrdiff_t step_ = 0;
};

} // namespace quill

#pragma once

#include "core/text/text_boundaries.h"

#include <QString>

namespace quill
{

// A stretch of one line around a position, at most reach units on each
// side, never splitting a surrogate pair.
struct LineWindow {
    std::size_t start;
    QString text;
};
LineWindow AroundInLine(const TextBuffer& buffer, std::size_t position, std::size_t reach);

// Whether a line reads right to left, as Qt's editors decide it: from its
// first strongly directed character, looked for in the line's first few
// thousand units.
bool LineReadsRightToLeft(const TextBuffer& buffer, std::size_t line);

// Boundaries as Qt's text engine finds them. Each is looked for in a window
// of the line around the position, so a step costs the same in a megabyte
// line as in a short one.
class QtTextBoundaries final : public TextBoundaries
{
public:
    std::size_t nextGrapheme(const TextBuffer& buffer, std::size_t position) const override;
    std::size_t previousGrapheme(const TextBuffer& buffer, std::size_t position) const override;
    std::size_t nextWord(const TextBuffer& buffer, std::size_t position) const override;
    std::size_t previousWord(const TextBuffer& buffer, std::size_t position) const override;
    std::pair<std::size_t, std::size_t> wordAt(const TextBuffer& buffer,
                                               std::size_t position) const override;
    bool rightToLeft(const TextBuffer& buffer, std::size_t line) const override;
};

} // namespace quill

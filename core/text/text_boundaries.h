#pragma once

#include "core/text/text_buffer.h"

#include <cstddef>
#include <utility>

namespace quill
{

// Where the editing keys stop in a text: grapheme clusters, words, and the
// direction each line reads in. Finding them takes the character database
// of the platform's text engine, so views supply it and tests can use it too.
class TextBoundaries
{
public:
    // The next (previous) place a caret can stand: over a whole grapheme
    // cluster, or over a whole line break.
    virtual std::size_t nextGrapheme(const TextBuffer& buffer, std::size_t position) const = 0;
    virtual std::size_t previousGrapheme(const TextBuffer& buffer, std::size_t position) const = 0;
    // The start of the next word (or the end of the line), and the start of
    // the word before position.
    virtual std::size_t nextWord(const TextBuffer& buffer, std::size_t position) const = 0;
    virtual std::size_t previousWord(const TextBuffer& buffer, std::size_t position) const = 0;
    // The word around position: its start and end.
    virtual std::pair<std::size_t, std::size_t> wordAt(const TextBuffer& buffer,
                                                       std::size_t position) const = 0;
    // Whether the line reads right to left: its first strong character is
    // right to left.
    virtual bool rightToLeft(const TextBuffer& buffer, std::size_t line) const = 0;

protected:
    ~TextBoundaries() = default;
};

} // namespace quill

#pragma once

#include "core/text.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace quill
{

// Text with an index of where its lines start. A line ends with CR LF, a lone
// CR or a lone LF; the text after the last break is the last line, empty when
// the text ends with a break. Every edit keeps the index up to date by
// rescanning only the edited stretch, so an append costs what it adds.
class TextBuffer
{
public:
    const Text& text() const { return text_; }
    std::size_t size() const { return text_.size(); }

    std::size_t lineCount() const { return starts_.size(); }
    std::size_t lineStart(std::size_t line) const { return starts_[line]; }
    // Where the line's own characters end, before its line break.
    std::size_t lineEnd(std::size_t line) const;
    // Where the next line starts, after the line break; the text's size for the last line.
    std::size_t lineNext(std::size_t line) const;
    // The line that holds position; a position between CR and LF belongs to
    // the line they end.
    std::size_t lineOf(std::size_t position) const;

    // Replaces count units at position by replacement, or by the pieces one
    // after the other, without joining them first. The pieces must not lie
    // in this text.
    void replace(std::size_t position, std::size_t count, TextView replacement)
    {
        replace(position, count, {replacement});
    }
    void replace(std::size_t position, std::size_t count, std::initializer_list<TextView> pieces);
    void append(TextView more) { replace(text_.size(), 0, more); }
    void assign(TextView text) { replace(0, text_.size(), text); }
    // From now on the whole text is one line, whatever it holds: for a
    // single-line box, which shows line breaks as characters.
    void keepOneLine()
    {
        oneLine_ = true;
        starts_.assign(1, 0);
    }

private:
    Text text_;
    std::vector<std::size_t> starts_{0};
    bool oneLine_ = false;
};

} // namespace quill

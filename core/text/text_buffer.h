#pragma once

#include "core/text/gap_vector.h"
#include "core/text/line_starts.h"
#include "core/text/text.h"

#include <cstddef>
#include <initializer_list>

namespace quill
{

// Text with an index of where its lines start. A line ends with CR LF, a lone
// CR or a lone LF; the text after the last break is the last line, empty when
// the text ends with a break.
//
// The text is held in a gap buffer and the index shifts lazily, so an edit
// costs what it inserts and removes, wherever it is: typing in one place
// touches neither the text nor the line starts after it. Reading a unit, a
// stretch or a line costs what is read; handing out the whole text closes
// the gap, which costs the text after it once and makes the next edit far
// from the end cost the text after that edit once.
class TextBuffer
{
public:
    // The whole text, exactly, in one piece: for handing the text to a tool.
    const Text& text() const { return units_.whole(); }
    std::size_t size() const { return units_.size(); }
    char16_t at(std::size_t position) const { return units_[position]; }
    char16_t operator[](std::size_t position) const { return units_[position]; }
    // count units from position, or fewer at the end.
    Text substr(std::size_t position, std::size_t count) const;
    // The same stretch without a copy, valid until the next change or read
    // of the text.
    TextView view(std::size_t position, std::size_t count) const;

    // The same stretch as the two pieces either side of the buffer's gap,
    // without moving it, for reading a huge stretch in place; the second is
    // empty when the gap is not inside it. Valid until the next change.
    std::pair<TextView, TextView> pieces(std::size_t position, std::size_t count) const;

    std::size_t lineCount() const { return starts_.count(); }
    std::size_t lineStart(std::size_t line) const { return starts_[line]; }
    // Where the line's own characters end, before its line break.
    std::size_t lineEnd(std::size_t line) const;
    // Where the next line starts, after the line break; the text's size for the last line.
    std::size_t lineNext(std::size_t line) const;
    // The line that holds position; a position between CR and LF belongs to
    // the line they end.
    std::size_t lineOf(std::size_t position) const { return starts_.lineOf(position); }

    // Replaces count units at position by replacement, or by the pieces one
    // after the other, without joining them first. The pieces must not lie
    // in this text.
    void replace(std::size_t position, std::size_t count, TextView replacement)
    {
        replace(position, count, {replacement});
    }
    void replace(std::size_t position, std::size_t count, std::initializer_list<TextView> pieces);
    void append(TextView more) { replace(size(), 0, more); }
    // Appends lead and then more in more's own memory, when its capacity
    // holds the whole text, so that a large block is not copied; false,
    // changing nothing, when it has no such room.
    bool appendTaking(TextView lead, Text&& more);
    // A buffer of text, in text's own memory, that counts lines as this one
    // does: nothing is copied, and this buffer is left as it is.
    TextBuffer holding(Text&& text) const;
    // The whole text in its own memory, the buffer left empty.
    Text release();
    // Takes the text from position to the end out in the buffer's own
    // memory, copying only what stands before it.
    Text takeEnd(std::size_t position);
    // Makes room for count more units, changing nothing else.
    void reserve(std::size_t count) { units_.reserve(count); }
    void assign(TextView text) { replace(0, size(), text); }
    // From now on the whole text is one line, whatever it holds: for a
    // single-line box, which shows line breaks as characters.
    void keepOneLine()
    {
        oneLine_ = true;
        starts_.reset();
    }

private:
    // The lines whose starts an edit of count units at position may change
    // (from dropFrom), and the first that only moves (keepFrom).
    struct Lines {
        std::size_t dropFrom;
        std::size_t keepFrom;
    };
    Lines linesAround(std::size_t position, std::size_t count) const;
    // After an edit that replaced count units at position by inserted ones:
    // the starts of the lines it touched found again, those after it moved.
    void reindex(std::size_t position, std::size_t count, std::size_t inserted, Lines lines);

    GapVector<Text> units_;
    LineStarts starts_;
    bool oneLine_ = false;
};

} // namespace quill

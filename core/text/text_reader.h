#pragma once

#include "core/text/text.h"

#include <algorithm>
#include <cstddef>

namespace quill
{

// Read access to a text in contiguous stretches, for work that reads a part
// of a text held in pieces (such as the pad's gap buffer) without joining the
// whole of it first.
class TextReader
{
public:
    virtual ~TextReader() = default;
    virtual std::size_t size() const = 0;
    // count units from position in one piece, or fewer at the end. Valid
    // until the next call or the next change of the text.
    virtual TextView view(std::size_t position, std::size_t count) const = 0;
};

// A text that is already in one piece.
class ViewReader final : public TextReader
{
public:
    explicit ViewReader(TextView text) : text_(text) {}

    std::size_t size() const override { return text_.size(); }
    TextView view(std::size_t position, std::size_t count) const override
    {
        position = std::min(position, text_.size());
        return text_.substr(position, count);
    }

private:
    TextView text_;
};

} // namespace quill

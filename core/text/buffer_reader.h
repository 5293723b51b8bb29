#pragma once

#include "core/text/text_buffer.h"
#include "core/text/text_reader.h"

namespace quill
{

// A TextBuffer read in stretches. A stretch across the buffer's gap moves the
// gap out of its way, at most half the stretch; any other costs nothing.
class BufferReader final : public TextReader
{
public:
    explicit BufferReader(const TextBuffer& buffer) : buffer_(buffer) {}

    std::size_t size() const override { return buffer_.size(); }
    TextView view(std::size_t position, std::size_t count) const override
    {
        return buffer_.view(position, count);
    }

private:
    const TextBuffer& buffer_;
};

} // namespace quill

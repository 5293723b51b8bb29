#pragma once

#include "core/text/text_reader.h"

#include <cstddef>

namespace quill
{

// The pad's last block: the text after its last CR LF CR LF, or the whole
// text when it holds none. Both read backwards from the end, so they cost
// the block, not the text before it.

// Where the last block starts.
std::size_t LastBlockStart(const TextReader& text);
// The last block, valid until the next read or change of the text.
TextView LastBlock(const TextReader& text);

} // namespace quill

#pragma once

#include "core/text/text.h"

namespace quill
{

// Text that comes in from outside (a paste, a drop, a typed Enter, an
// assistive tool) with each line break made CR LF: CR LF, a lone CR, a lone
// LF and the paragraph separator U+2029 all count as one. Every other
// character, the line separator U+2028 included, stays as it is.
Text WithCrLfLineBreaks(TextView text);
// The same without a copy where none is needed: the text itself when every
// line break in it is CR LF already, else made, which then holds it.
TextView WithCrLfLineBreaks(TextView text, Text& made);

// Text going out to the clipboard or a drag, with each CR LF, lone CR or
// lone LF as the platform's LF, and every other character unchanged.
Text WithLfLineBreaks(TextView text);

// The length of the line break that ends at position end of text (1 for a
// lone CR or LF, 2 for CR LF), 0 when none does.
std::size_t LineBreakBefore(TextView text, std::size_t end);

} // namespace quill

#pragma once

#include "core/text/text.h"

namespace quill
{

// The text with every double quote doubled, ready to stand between the quotes
// of a Visual Basic string literal.
Text EscapeQuotes(TextView text);

} // namespace quill

#pragma once

#include "core/text/text.h"

namespace quill
{

// The three-line block of Get Count for the text of its field: the heading,
// the number of UTF-16 units, and the VB expression that gives it.
Text CountBlock(TextView text);

} // namespace quill

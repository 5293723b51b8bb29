#pragma once

#include "core/text/text.h"

namespace quill
{

// Visual Basic string-parsing snippets. Each takes the field texts as they
// stand (literal fields already escaped) and inserts them unchanged.

Text StringMiddleSnippet(TextView data, TextView stringBefore, TextView stringAfter,
                         TextView dataTo);
Text StringAfterSnippet(TextView data, TextView string, TextView dataTo);
Text StringBeforeSnippet(TextView data, TextView string, TextView dataTo);
Text StartAndLengthSnippet(TextView data, TextView start, TextView length, TextView dataTo);
Text ReplaceStringSnippet(TextView data, TextView string, TextView stringTo, TextView dataTo);

} // namespace quill

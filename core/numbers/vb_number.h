#pragma once

#include "core/text/text.h"

namespace quill
{

// The number at the start of a text, read as Visual Basic's Val reads it:
// blanks anywhere are skipped, a point is the decimal separator in every
// locale, E or D starts an exponent, &H and &O read hexadecimal and octal
// integers, and reading stops at the first character that cannot go on.
// No number gives 0; a number too large for a double gives an infinity.
double Val(TextView text);

// A double in its display form: at most 15 significant digits, no trailing
// zeros, exponent form (1E+15, 5.6789E-12) where fixed notation would need
// more than 15 integer or decimal places.
Text CStr(double number, char16_t decimalSeparator = u'.');

} // namespace quill

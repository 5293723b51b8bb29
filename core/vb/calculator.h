#pragma once

#include "core/text/text.h"

namespace quill
{

enum class CalculatorOperation { Add, Subtract, Multiply, Divide };

// The text for [Answer]: both fields read by Val, the first one always the
// left operand, the result in its display form. A division by zero gives
// "Division by zero"; a result or operand beyond a double gives "Overflow".
Text CalculatorAnswer(CalculatorOperation operation, TextView first, TextView second,
                      char16_t decimalSeparator = u'.');

// The nine lines that show the statement behind each operation.
Text CalculatorHowBlock();

} // namespace quill

/*
 * Works out one sum on two text fields and gives text in every case, either the number or a
 * message. Val turns the fields into doubles, the operation is applied, and CStr formats a finite
 * result.
 */
#include "core/vb/calculator.h"

#include "core/numbers/vb_number.h"

#include <cmath>

namespace quill
{

Text CalculatorAnswer(CalculatorOperation operation, TextView first, TextView second,
                      char16_t decimalSeparator)
{
    const double b = Val(second);
    const double a = Val(first);
    // Tested before the operation, since 5 divided by an infinite operand would give a plausible
    // 0.
    if (!std::isfinite(a) || !std::isfinite(b))
        return u"Overflow";
    double result = 0;
    switch (operation) {
    case CalculatorOperation::Add:
        result = a + b;
        break;
    case CalculatorOperation::Subtract:
        result = a - b;
        break;
    case CalculatorOperation::Multiply:
        result = a * b;
        break;
    case CalculatorOperation::Divide:
        // Caught here because dividing by zero gives an infinity or NaN, which the test below
        // would report as "Overflow".
        if (b == 0)
            return u"Division by zero";
        result = a / b;
        break;
    }
    // Finite operands can still overflow: 1E308 times 10 is infinite.
    if (!std::isfinite(result))
        return u"Overflow";
    return CStr(result, decimalSeparator);
}

Text CalculatorHowBlock()
{
    return JoinLines({
        u"How:",
        u"Add:",
        u"Text3.Text = Val(Text1.Text) + Val(Text2.Text)",
        u"Subtract:",
        u"Text3.Text = Val(Text1.Text) - Val(Text2.Text)",
        // "Mutiply" is the program's own spelling, kept as its users know it.
        u"Mutiply:",
        u"Text3.Text = Val(Text1.Text) * Val(Text2.Text)",
        u"Divide:",
        u"Text3.Text = Val(Text1.Text) / Val(Text2.Text)",
    });
}

} // namespace quill

// Val, the display form of a double and the calculator's answers.
#include "calculator.h"
#include "fuzz_input.h"
#include "vb_number.h"

#include <cmath>
#include <cstring>

using namespace quill;
using namespace quill::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);
    const double value = Val(text);
    Check(!std::isnan(value), "Val gives a number");

    // Any double: its display text reads back to the same 15-digit value.
    double x = 0;
    if (size >= sizeof x) {
        std::memcpy(&x, data, sizeof x);
        // Past the largest 15-digit number below the top of the range the
        // rounded display text itself lies beyond a double.
        if (std::isfinite(x) && std::abs(x) <= 1.79769313486231e308) {
            const Text shown = CStr(x);
            Check(!shown.empty(), "display text");
            const double back = Val(shown);
            Check(std::isfinite(back), "display text reads back finite");
            Check(CStr(back) == shown, "display text is stable through Val");
            Check(std::abs(back - x) <= std::abs(x) * 1e-14 + 1e-300,
                  "display text keeps 15 digits");
            const Text comma = CStr(x, u',');
            Check(comma.size() == shown.size(), "separator changes nothing else");
        }
    }

    const std::vector<Text> f = Fields(text, 2);
    for (auto operation : {CalculatorOperation::Add, CalculatorOperation::Subtract,
                           CalculatorOperation::Multiply, CalculatorOperation::Divide}) {
        const Text answer = CalculatorAnswer(operation, f[0], f[1]);
        Check(!answer.empty(), "an answer is shown");
        if (answer != u"Overflow" && answer != u"Division by zero")
            Check(std::isfinite(Val(answer)), "answers are numbers");
    }
    return 0;
}

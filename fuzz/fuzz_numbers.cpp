// Val, the display form of a double and the calculator's answers, each
// checked against the C library's conversions.
#include "core/numbers/vb_number.h"
#include "core/vb/calculator.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace quill;
using namespace quill::fuzz;

namespace
{

// The text as ASCII when it is a plain number: sign, digits, an optional
// point and fraction, an optional E exponent; nothing when it is not.
std::optional<std::string> PlainNumber(TextView text)
{
    std::string ascii;
    std::size_t at = 0;
    auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ascii += static_cast<char>(text[at++]);
        return at - from;
    };
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ascii += static_cast<char>(text[at++]);
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == u'.') {
        ascii += static_cast<char>(text[at++]);
        mantissa += digits();
    }
    if (mantissa == 0)
        return std::nullopt;
    if (at < text.size() && (text[at] == u'E' || text[at] == u'e')) {
        ascii += 'e';
        ++at;
        if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
            ascii += static_cast<char>(text[at++]);
        if (digits() == 0)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    return ascii;
}

// Fifteen significant digits, as printf rounds them.
std::string Digits15(double x)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);
    if (const std::optional<std::string> plain = PlainNumber(text)) {
        // strtod gives HUGE_VAL or 0 where the number lies beyond a double, as Val does.
        const double expected = std::strtod(plain->c_str(), nullptr);
        Check(Val(text) == expected || (std::isnan(expected) && std::isnan(Val(text))),
              "Val of a plain number is the nearest double");
    }

    // Any double: its display text reads back to the same 15 digits.
    double x = 0;
    if (size >= sizeof x) {
        std::memcpy(&x, data, sizeof x);
        // Past the largest 15-digit number below the top of the range the
        // rounded display text itself lies beyond a double.
        if (std::isfinite(x) && std::abs(x) <= 1.79769313486231e308) {
            const Text shown = CStr(x);
            const double back = Val(shown);
            if (x != 0)
                Check(Digits15(back) == Digits15(x), "display text keeps 15 digits");
            else
                Check(shown == u"0", "zero shows as 0");
            Check(CStr(back) == shown, "display text is stable through Val");
            Text comma = shown;
            std::replace(comma.begin(), comma.end(), u'.', u',');
            Check(CStr(x, u',') == comma, "the separator is the only change");
        }
    }

    // The four sums of two numbers read by Val.
    const std::vector<Text> f = Fields(text, 2);
    const double a = Val(f[0]);
    const double b = Val(f[1]);
    const struct {
        CalculatorOperation operation;
        double result;
    } sums[] = {{CalculatorOperation::Add, a + b},
                {CalculatorOperation::Subtract, a - b},
                {CalculatorOperation::Multiply, a * b},
                {CalculatorOperation::Divide, b == 0 ? 0 : a / b}};
    for (const auto& sum : sums) {
        const Text answer = CalculatorAnswer(sum.operation, f[0], f[1]);
        const Text expected = !std::isfinite(a) || !std::isfinite(b) ? Text(u"Overflow")
                              : sum.operation == CalculatorOperation::Divide && b == 0
                                  ? Text(u"Division by zero")
                              : !std::isfinite(sum.result) ? Text(u"Overflow")
                                                           : CStr(sum.result);
        Check(answer == expected, "the answer is the sum's display text");
    }
    return 0;
}

/*
 * Converts between text and doubles in Visual Basic's manner. Val pulls characters through a
 * Reader that hides blanks, and either hands &H and &O digits to ReadPrefixed or gathers a plain
 * ASCII number for std::from_chars; when that reports a range error, OutOfRange decides between an
 * infinity and a zero. CStr goes the other way: it has std::to_chars round to 15 digits, then lays
 * those digits out itself in fixed or exponent form.
 */
#include "core/numbers/vb_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace quill
{

namespace
{

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c)
{
    if (IsDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads text from the front, passing over blanks wherever they stand.
class Reader
{
public:
    explicit Reader(TextView text) : text_(text) {}

    // Moves past blanks before looking, so "1 2 3" reads as 123. The end gives U+0000, which no
    // caller accepts as part of a number. take() steps over the character where peek() stopped, so
    // it belongs after a peek() that matched.
    char16_t peek()
    {
        while (at_ < text_.size() && IsBlank(text_[at_]))
            ++at_;
        return at_ < text_.size() ? text_[at_] : u'\0';
    }
    void take() { ++at_; }

private:
    TextView text_;
    std::size_t at_ = 0;
};

// &H or &O integers: up to 16 bits of digits wrap as a signed 16-bit number,
// longer ones as signed 32-bit.
double ReadPrefixed(Reader& in, int base)
{
    std::uint64_t value = 0;
    int digits = 0;
    for (;;) {
        int digit = base == 16 ? HexValue(in.peek())
                               : (in.peek() >= u'0' && in.peek() <= u'7' ? in.peek() - u'0' : -1);
        if (digit < 0)
            break;
        // The mask keeps the low 32 bits, so surplus digits push the oldest ones out: &H123456789
        // gives &H23456789.
        value = (value * static_cast<unsigned>(base) + static_cast<unsigned>(digit)) & 0xFFFFFFFFu;
        ++digits;
        in.take();
    }
    // Leading zeros count as digits: &HFFFF is -1, but &H0FFFF is 65535. In octal the value
    // decides too, since six digits can hold 18 bits: &O177777 is -1, &O200000 is 65536.
    const bool fits16 = base == 16 ? digits <= 4 : (digits <= 6 && value <= 0xFFFF);
    if (fits16)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The value of a number text too large or too small for a double: an
// infinity or a zero of its sign, by the power of ten of its first digit.
// The exponent is clamped well inside the 64-bit range first, since no text
// has enough digits to bring a larger one back into range, so the sum below
// cannot overflow.
double OutOfRange(const std::string& number)
{
    constexpr long long kExponentLimit = 1LL << 40;
    const bool negative = number.front() == '-';
    const std::size_t e = number.find('e');
    const std::string mantissa = number.substr(
        negative ? 1 : 0, e == std::string::npos ? std::string::npos : e - (negative ? 1 : 0));
    long long exponent = 0;
    if (e != std::string::npos) {
        const char* from = number.data() + e + 1;
        if (*from == '+')
            ++from;
        // Failure here means an exponent too long even for a long long, so its sign alone picks
        // the limit.
        if (std::from_chars(from, number.data() + number.size(), exponent).ec != std::errc())
            exponent = *from == '-' ? -kExponentLimit : kExponentLimit;
        exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string::npos)
        return negative ? -0.0 : 0.0;
    // 1E400 has power 0 and sum 400, an infinity; 0.001E-400 has its point at 1 and first digit at
    // 4, so power is -3, the sum -403 and the result a zero.
    const long long power = firstDigit < point ? static_cast<long long>(point - firstDigit) - 1
                                               : -static_cast<long long>(firstDigit - point);
    if (power + exponent > 0)
        return negative ? -HUGE_VAL : HUGE_VAL;
    return negative ? -0.0 : 0.0;
}

} // namespace

double Val(TextView text)
{
    Reader in(text);
    if (in.peek() == u'&') {
        in.take();
        char16_t kind = in.peek();
        if (kind == u'H' || kind == u'h') {
            in.take();
            return ReadPrefixed(in, 16);
        }
        if (kind == u'O' || kind == u'o') {
            in.take();
            return ReadPrefixed(in, 8);
        }
        return 0;
    }

    // Gather the number's characters without blanks, then convert them.
    std::string number;
    // std::from_chars takes a leading minus but no plus, so a plus is read and dropped.
    if (in.peek() == u'-' || in.peek() == u'+') {
        if (in.peek() == u'-')
            number += '-';
        in.take();
    }
    bool digits = false;
    bool point = false;
    for (char16_t c = in.peek(); IsDigit(c) || (c == u'.' && !point); c = in.peek()) {
        point = point || c == u'.';
        digits = digits || IsDigit(c);
        number += static_cast<char>(c);
        in.take();
    }
    if (!digits)
        return 0;
    if (char16_t e = in.peek(); e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        in.take();
        // Held apart until a digit follows, so 5E and 5E+ still read as 5. D turns into e, the
        // only form std::from_chars shares with it.
        std::string exponent = "e";
        if (in.peek() == u'-' || in.peek() == u'+') {
            exponent += static_cast<char>(in.peek());
            in.take();
        }
        bool exponentDigits = false;
        for (char16_t c = in.peek(); IsDigit(c); c = in.peek()) {
            exponent += static_cast<char>(c);
            exponentDigits = true;
            in.take();
        }
        if (exponentDigits)
            number += exponent;
    }

    double value = 0;
    const char* first = number.data();
    const std::errc error = std::from_chars(first, first + number.size(), value).ec;
    // On a range error value is left untouched at 0, which cannot tell overflow from underflow.
    if (error == std::errc::result_out_of_range)
        return OutOfRange(number);
    return value;
}

Text CStr(double number, char16_t decimalSeparator)
{
    if (number == 0 || !std::isfinite(number))
        return u"0";

    // Fifteen significant digits, rounded: d.dddddddddddddde±x
    char buffer[32];
    // The exponent is later read from this rounded text, not from the number: 999999999999999.9
    // becomes 1.00000000000000e+15 and so prints as 1E+15.
    const char* end = std::to_chars(std::begin(buffer), std::end(buffer), number,
                                    std::chars_format::scientific, 14)
                          .ptr;
    std::string text(static_cast<const char*>(buffer), end);
    const bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const std::size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::u16string out;
    if (negative)
        out += u'-';
    // The decimal places fixed notation needs: 1234.5 has digits 12345 and exponent 3, giving 1;
    // 5.6789E-12 gives 4 + 12 = 16, one too many.
    const int decimals = static_cast<int>(digits.size()) - 1 - exponent;
    if (exponent < 15 && decimals <= 15) {
        if (exponent < 0) {
            out += u'0';
            out += decimalSeparator;
            // 0.00123 has exponent -3, so two zeros go before the digits 123.
            out.append(static_cast<std::size_t>(-exponent - 1), u'0');
            out.append(digits.begin(), digits.end());
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            // Trailing zeros were stripped above, so 1200 arrives as 12 and gets them back here.
            for (std::size_t i = 0; i < whole; ++i)
                out += i < digits.size() ? static_cast<char16_t>(digits[i]) : u'0';
            if (digits.size() > whole) {
                out += decimalSeparator;
                out.append(digits.begin() + static_cast<std::ptrdiff_t>(whole), digits.end());
            }
        }
        return out;
    }

    out += static_cast<char16_t>(digits[0]);
    if (digits.size() > 1) {
        out += decimalSeparator;
        out.append(digits.begin() + 1, digits.end());
    }
    out += u'E';
    out += exponent < 0 ? u'-' : u'+';
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    // The exponent has at least two digits, as in 1.23456789012345E-05.
    if (magnitude.size() < 2)
        out += u'0';
    out.append(magnitude.begin(), magnitude.end());
    return out;
}

} // namespace quill

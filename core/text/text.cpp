/*
 * Builds and reads UTF-16 text, keeping no state between calls. ParseInt32 trims with TrimBlanks
 * and narrows to ASCII for the standard converter; DecimalText goes the other way and widens
 * through FromAscii. JoinLines and RemoveAll return new text, while TrimBlanks returns a view into
 * its argument's characters, which must outlive it.
 */
#include "core/text/text.h"

#include <charconv>

namespace quill
{

Text JoinLines(std::initializer_list<TextView> lines)
{
    std::size_t size = 0;
    for (TextView line : lines)
        size += line.size() + kCrLf.size();
    Text joined;
    joined.reserve(size);
    // A flag and not joined.empty(), so that an empty first line still gets its break.
    bool first = true;
    for (TextView line : lines) {
        if (!first)
            joined += kCrLf;
        joined += line;
        first = false;
    }
    return joined;
}

Text DecimalText(std::int64_t number)
{
    char digits[24];
    auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    return FromAscii(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

std::optional<std::int32_t> ParseInt32(TextView text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == u'+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and read as -5.
        if (!text.empty() && text.front() == u'-')
            return std::nullopt;
    }
    const bool negative = !text.empty() && text.front() == u'-';
    if (negative)
        text.remove_prefix(1);
    // Leading zeros add nothing; what is left must be at most ten digits.
    while (text.size() > 1 && text.front() == u'0')
        text.remove_prefix(1);
    // Ten digits are enough for 2147483647, and with a minus sign they just fill ascii.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    char ascii[11];
    std::size_t length = 0;
    if (negative)
        ascii[length++] = '-';
    for (char16_t c : text) {
        // Tested before the cast, which would narrow U+0131 to '1'.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ascii[length++] = static_cast<char>(c);
    }
    std::int32_t value = 0;
    // The range is settled here: 2147483648 has ten digits but gives an error, while -2147483648
    // fits.
    auto [end, error] = std::from_chars(ascii, ascii + length, value);
    if (error != std::errc() || end != ascii + length)
        return std::nullopt;
    return value;
}

Text FromAscii(std::string_view ascii)
{
    return Text(ascii.begin(), ascii.end());
}

TextView TrimBlanks(TextView text, TextView blanks)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == TextView::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

Text RemoveAll(TextView text, TextView what)
{
    // An empty what would be found at from each time without moving it, and the loop would never
    // end.
    if (what.empty())
        return Text(text);
    Text result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t found = text.find(what); found != TextView::npos;
         found = text.find(what, from)) {
        result += text.substr(from, found - from);
        from = found + what.size();
    }
    result += text.substr(from);
    return result;
}

} // namespace quill

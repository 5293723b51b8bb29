/*
 * Joins, parses, trims and filters UTF-16 text without regard to locale. Numbers go through
 * std::to_chars and std::from_chars, which work on char, so digits are narrowed on the way in and
 * widened by FromAscii on the way out.
 */
#include "text.h"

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
    // The longest result, the lowest 64-bit value, takes 20 characters, so to_chars has room for
    // every number.
    char digits[24];
    auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    return FromAscii(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

std::optional<std::int32_t> ParseInt32(TextView text)
{
    text = TrimBlanks(text);
    // from_chars accepts no plus sign, so one is dropped here. Without the check for a minus
    // behind it, "+-5" would read as -5.
    if (!text.empty() && text.front() == u'+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == u'-')
            return std::nullopt;
    }
    // Longest valid text is a sign and ten digits; anything longer cannot fit.
    if (text.empty() || text.size() > 11)
        return std::nullopt;
    char ascii[12];
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        bool allowed = (c >= u'0' && c <= u'9') || (c == u'-' && i == 0);
        if (!allowed)
            return std::nullopt;
        ascii[i] = static_cast<char>(c);
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(ascii, ascii + text.size(), value);
    // Text that passes the filter can still fail: 2147483648 is out of range, and a lone minus
    // sign has no digits.
    if (error != std::errc() || end != ascii + text.size())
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
    // An empty search text would be found again at the same place each time, and the loop would
    // never end.
    if (what.empty())
        return Text(text);
    Text result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t found = text.find(what); found != TextView::npos;
         found = text.find(what, from)) {
        result += text.substr(from, found - from);
        // The search resumes behind the match and never looks at the joined result, so removing
        // "ab" from "aabb" leaves "ab".
        from = found + what.size();
    }
    result += text.substr(from);
    return result;
}

} // namespace quill

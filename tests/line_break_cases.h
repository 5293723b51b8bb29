#pragma once

#include "core/text/text.h"

#include <string_view>

// How text's line breaks change on the way in (each one CR LF) and on the way
// out (each one LF), with every other character kept: written out once for
// the tests of core's conversions and of the text box's paste, drop, input
// method, assistive tool and copy.
namespace quill::line_break_cases
{

using namespace std::string_view_literals;

struct Case {
    const char* name;
    TextView in;
    TextView crLf; // as it is held once it has come in
    TextView lf;   // as it goes out
};

inline constexpr Case kCases[] = {
    {"CR LF", u"a\r\nb", u"a\r\nb", u"a\nb"},
    {"lone CR", u"a\rb", u"a\r\nb", u"a\nb"},
    {"lone LF", u"a\nb", u"a\r\nb", u"a\nb"},
    // A paragraph separator is a line break coming in; going out it stays.
    {"paragraph separator", u"a\u2029b", u"a\r\nb", u"a\u2029b"},
    {"CR, CR LF, LF", u"\r\r\n\n", u"\r\n\r\n\r\n", u"\n\n\n"},
    {"LF, CR", u"\n\r", u"\r\n\r\n", u"\n\n"},
    // A leading U+FEFF is a character, not a byte-order mark; a NUL ends nothing.
    {"every other character kept", u"\uFEFF\u00A0\u2028\t\0\x01\x1F\u0301\uFEFFz"sv,
     u"\uFEFF\u00A0\u2028\t\0\x01\x1F\u0301\uFEFFz"sv,
     u"\uFEFF\u00A0\u2028\t\0\x01\x1F\u0301\uFEFFz"sv},
};

} // namespace quill::line_break_cases

#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace quill
{

// Text is held as UTF-16 code units, one unit a character, as in the strings of
// the Visual Basic programs this tool writes for.
using Text = std::u16string;
using TextView = std::u16string_view;

inline constexpr TextView kCrLf = u"\r\n";

// The lines joined by CR LF, with no line break after the last one.
Text JoinLines(std::initializer_list<TextView> lines);

// Plain decimal text of a whole number: no leading zeros, no spaces, no group
// separators, a minus sign when negative.
Text DecimalText(std::int64_t number);

// The signed 32-bit number a text holds: optional blanks around it, an
// optional sign and decimal digits. Empty text, anything else and numbers out
// of range give no value.
std::optional<std::int32_t> ParseInt32(TextView text);

// Text from 7-bit ASCII, for literals and numbers built with the standard library.
Text FromAscii(std::string_view ascii);

// The text without the blanks (by default spaces and tabs) at either end.
TextView TrimBlanks(TextView text, TextView blanks = u" \t");

// The text with every occurrence of what taken out, in one pass from left to
// right that does not look again at what it has produced.
Text RemoveAll(TextView text, TextView what);

} // namespace quill

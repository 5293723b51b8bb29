#pragma once

#include "core/text/text.h"

#include <cstdint>
#include <string_view>

namespace quill
{

// The system's ANSI code page, as Visual Basic's Asc sees characters.
class AnsiCodePage
{
public:
    virtual ~AnsiCodePage() = default;
    // The character's code as a signed 16-bit number: its byte in a
    // single-byte code page, lead * 256 + trail for a double-byte character,
    // and 63 (the question mark) for a character the code page lacks.
    virtual std::int16_t Code(char16_t character) const = 0;
    // The text that a sequence of code page bytes stands for.
    virtual Text Decode(std::string_view bytes) const = 0;
};

} // namespace quill

#pragma once

#include "core/text/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace quill::fuzz
{

// The fuzzer's bytes as UTF-16 text, two bytes a unit.
inline Text ToText(const std::uint8_t* data, std::size_t size)
{
    Text text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return text;
}

// The text cut into pieces at each U+FFFF, for functions with several
// fields. U+FFFF is no character, so the fields may hold any character,
// U+0000 included.
inline constexpr char16_t kFieldSeparator = u'\uFFFF';

inline std::vector<Text> Fields(const Text& text, std::size_t count)
{
    std::vector<Text> fields(count);
    std::size_t field = 0;
    for (char16_t c : text) {
        if (c == kFieldSeparator && field + 1 < count)
            ++field;
        else
            fields[field] += c;
    }
    return fields;
}

// Stops the run with a finding: the property named did not hold.
[[noreturn]] inline void Fail(const char* property)
{
    std::fprintf(stderr, "property failed: %s\n", property);
    std::fflush(stderr);
    __builtin_trap();
}

inline void Check(bool holds, const char* property)
{
    if (!holds)
        Fail(property);
}

} // namespace quill::fuzz

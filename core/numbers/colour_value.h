#pragma once

#include "core/text/text.h"

#include <cstdint>
#include <optional>

namespace quill
{

// A colour as the signed 32-bit number the settings keep: &H00BBGGRR for an
// RGB colour (red in the low byte), or the top bit plus an index for one of the
// 25 classic system colours.
class ColourValue final
{
public:
    static constexpr std::uint32_t kSystemFlag = 0x80000000u;
    static constexpr int kSystemColourCount = 25;
    static constexpr int kWindowBackgroundIndex = 5;
    static constexpr int kWindowTextIndex = 8;

    static constexpr ColourValue Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return ColourValue(static_cast<std::int32_t>(red | (green << 8) | (blue << 16)));
    }
    static constexpr ColourValue System(int index)
    {
        return ColourValue(
            static_cast<std::int32_t>(kSystemFlag | static_cast<std::uint32_t>(index)));
    }

    // The colour a number names, or nothing for a number that is neither an
    // RGB colour nor a known system colour.
    static std::optional<ColourValue> FromNumber(std::int32_t number);
    // The colour a stored text names; nothing for empty, non-numeric,
    // out-of-range or refused values.
    static std::optional<ColourValue> FromText(TextView text);

    // Signed decimal text, as the settings store it.
    Text ToText() const;

    constexpr std::int32_t number() const { return number_; }
    constexpr bool isSystem() const { return (bits() & kSystemFlag) != 0; }
    constexpr int systemIndex() const { return static_cast<int>(bits() & ~kSystemFlag); }
    constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(bits() & 0xFF); }
    constexpr std::uint8_t green() const { return static_cast<std::uint8_t>((bits() >> 8) & 0xFF); }
    constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>((bits() >> 16) & 0xFF); }

    friend constexpr bool operator==(ColourValue, ColourValue) = default;

private:
    constexpr explicit ColourValue(std::int32_t number) : number_(number) {}
    constexpr std::uint32_t bits() const { return static_cast<std::uint32_t>(number_); }

    std::int32_t number_;
};

inline constexpr ColourValue kSystemWindowText = ColourValue::System(ColourValue::kWindowTextIndex);
inline constexpr ColourValue kSystemWindowBackground =
    ColourValue::System(ColourValue::kWindowBackgroundIndex);
inline constexpr ColourValue kWhite = ColourValue::Rgb(0xFF, 0xFF, 0xFF);
inline constexpr ColourValue kBlack = ColourValue::Rgb(0, 0, 0);

} // namespace quill

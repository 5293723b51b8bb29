/*
 * Turns stored numbers and texts into colours, refusing those that name none, and writes colours
 * back as text.
 */
#include "core/numbers/colour_value.h"

namespace quill
{

std::optional<ColourValue> ColourValue::FromNumber(std::int32_t number)
{
    ColourValue colour(number);
    // System index 24 passes and 25 does not; 0x01000000 has a bit above the blue byte and fails.
    if (colour.isSystem() ? colour.systemIndex() < kSystemColourCount
                          : colour.bits() <= 0x00FFFFFFu)
        return colour;
    return std::nullopt;
}

std::optional<ColourValue> ColourValue::FromText(TextView text)
{
    std::optional<std::int32_t> number = ParseInt32(text);
    if (!number)
        return std::nullopt;
    return FromNumber(*number);
}

Text ColourValue::ToText() const
{
    return DecimalText(number_);
}

} // namespace quill

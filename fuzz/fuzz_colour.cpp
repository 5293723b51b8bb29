// The text form of a colour and the integer parse under it, compared with a
// parse done here digit by digit.
#include "core/numbers/colour_value.h"
#include "fuzz_input.h"

using namespace quill;
using namespace quill::fuzz;

namespace
{

// Blanks around, an optional sign, decimal digits; nothing out of range.
std::optional<std::int32_t> ParsedByHand(TextView text)
{
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == u'-';
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (c - u'0'), std::int64_t{1} << 40);
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);
    const std::optional<std::int32_t> number = ParsedByHand(text);
    Check(ParseInt32(text) == number, "ParseInt32 reads what a digit-by-digit parse reads");

    // RGB colours and the 25 system colours, nothing else.
    const bool colour =
        number &&
        ((*number >= 0 && *number <= 0xFFFFFF) ||
         (*number < 0 && (static_cast<std::uint32_t>(*number) & ~ColourValue::kSystemFlag) < 25));
    const std::optional<ColourValue> value = ColourValue::FromText(text);
    Check(value.has_value() == colour, "the colours accepted");
    if (value) {
        Check(value->number() == *number, "the colour is the number");
        Check(value->ToText() == DecimalText(*number), "colour text is plain decimal");
    }
    return 0;
}

// The text form of a colour and the integer parse under it.
#include "colour_value.h"
#include "fuzz_input.h"

using namespace quill;
using namespace quill::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);
    if (auto number = ParseInt32(text)) {
        Check(ParseInt32(DecimalText(*number)) == number, "decimal text reads back");
    }
    if (auto colour = ColourValue::FromText(text)) {
        Check(ColourValue::FromText(colour->ToText()) == colour, "colour text reads back");
        Check(colour->isSystem() ? colour->systemIndex() < ColourValue::kSystemColourCount
                                 : colour->number() <= 0xFFFFFF,
              "only colours are accepted");
    }
    return 0;
}

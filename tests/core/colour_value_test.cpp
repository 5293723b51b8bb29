/*
 * Checks the decimal text form of a colour both ways, the texts that are refused, and the split
 * between system and mixed colours. A mixed colour is a number from 0 to 16777215, while a system
 * colour is a negative 32-bit number with an index in its low bits.
 */
#include "core/numbers/colour_value.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

TEST(ColourValue, StoredTextOfTheKnownColours)
{
    struct Case {
        ColourValue colour;
        Text text;
    };
    const Case cases[] = {
        {kSystemWindowText, u"-2147483640"},
        {kSystemWindowBackground, u"-2147483643"},
        {kWhite, u"16777215"},
        {kBlack, u"0"},
        {ColourValue::Rgb(0xFF, 0, 0), u"255"},
        {ColourValue::Rgb(0, 0, 0xFF), u"16711680"},
    };
    for (const Case& c : cases) {
        // Both directions are checked, so a colour that is written out reads back as an equal one.
        EXPECT_EQ(c.colour.ToText(), c.text);
        EXPECT_EQ(ColourValue::FromText(c.text), c.colour) << ::testing::PrintToString(c.text);
    }
}

TEST(ColourValue, RefusesWhatIsNoColour)
{
    const Text refused[] = {
        u"",
        u"abc",
        u"16777216",    // past &H00FFFFFF
        u"-1",          // &HFFFFFFFF
        u"-2147483623", // &H80000019, past the last system colour
        u"2147483648",  // out of 32-bit range
        u"1e3",
    };
    for (const Text& text : refused)
        EXPECT_FALSE(ColourValue::FromText(text).has_value()) << ::testing::PrintToString(text);
}

TEST(ColourValue, SystemColoursKeepTheirIndex)
{
    auto last = ColourValue::FromText(u"-2147483624"); // &H80000018
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(last->isSystem());
    EXPECT_EQ(last->systemIndex(), 24);
    EXPECT_FALSE(kWhite.isSystem());
    // Red sits in the lowest byte: 1 + 2 * 256 + 3 * 65536 = 0x030201.
    EXPECT_EQ(ColourValue::Rgb(1, 2, 3).number(), 0x030201);
}

} // namespace
} // namespace quill

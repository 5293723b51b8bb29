#include "pad.h"

#include <gtest/gtest.h>
#include <vector>

namespace quill
{
namespace
{

TEST(PadModel, AppendBlockAddsABlankLineThenTheBlock)
{
    struct Case {
        const char* name;
        std::vector<Text> blocks;
        Text expected;
    };
    const Case cases[] = {
        {"empty pad", {u"A"}, u"\r\n\r\nA"},
        {"two blocks", {u"A\r\nB", u"C"}, u"\r\n\r\nA\r\nB\r\n\r\nC"},
        {"empty block", {u""}, u"\r\n\r\n"},
        {"block ending in breaks", {u"A\r\n", u"B"}, u"\r\n\r\nA\r\n\r\n\r\nB"},
    };
    for (const Case& c : cases) {
        PadModel pad;
        for (const Text& block : c.blocks)
            pad.AppendBlock(block);
        EXPECT_EQ(pad.text(), c.expected) << c.name;
        EXPECT_EQ(pad.caret(), c.expected.size()) << c.name;
    }
}

TEST(PadModel, ClearEmptiesTextAndKeepsColours)
{
    PadModel pad;
    pad.SetTextColour(kWhite);
    pad.SetBackgroundColour(kBlack);
    pad.AppendBlock(u"block");
    pad.Clear();
    EXPECT_EQ(pad.text(), u"");
    EXPECT_EQ(pad.caret(), 0u);
    EXPECT_EQ(pad.textColour(), kWhite);
    EXPECT_EQ(pad.backgroundColour(), kBlack);
}

TEST(PadModel, StartsInTheSystemColours)
{
    PadModel pad;
    EXPECT_EQ(pad.textColour(), kSystemWindowText);
    EXPECT_EQ(pad.backgroundColour(), kSystemWindowBackground);
}

} // namespace
} // namespace quill

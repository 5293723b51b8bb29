#include "core/codepages/code_page_table.h"
#include "core/vb/chr_chain.h"
#include "core/vb/count_block.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quill
{
namespace
{

std::size_t Count(const Text& haystack, TextView needle)
{
    std::size_t count = 0;
    // The search goes on one unit after each match, so overlapping matches would count; the
    // needles used here cannot overlap themselves.
    for (auto at = haystack.find(needle); at != Text::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

TEST(HexChrChain, OneLinkPerPairCopiedAsItStands)
{
    struct Case {
        Text source;
        Text expected;
    };
    // Digits are not checked or changed in case: "GZ" and a pair of blanks become links like any
    // other. An odd last character gets a link of its own.
    const Case cases[] = {
        {u"", u""},
        {u"A", u" + Chr(&HA)"},
        {u"000C0A0D008000",
         u" + Chr(&H00) + Chr(&H0C) + Chr(&H0A) + Chr(&H0D) + Chr(&H00) + Chr(&H80) + Chr(&H00)"},
        {u"ABC", u" + Chr(&HAB) + Chr(&HC)"},
        {u"GZ0a", u" + Chr(&HGZ) + Chr(&H0a)"},
        {u" \t\r\n", u" + Chr(&H \t) + Chr(&H\r\n)"},
    };
    for (const Case& c : cases) {
        Text chain;
        HexChrChain(c.source, chain);
        EXPECT_EQ(chain, c.expected) << ::testing::PrintToString(c.source);
    }
}

TEST(TextChrChain, OneLinkPerCharacterWithItsAnsiCode)
{
    struct Case {
        int codePage;
        Text source;
        Text expected;
    };
    const Case cases[] = {
        {1252, u"", u""},
        {1252, u" ", u" + Chr(32)"},
        {1252, u"\r\n", u" + Chr(13) + Chr(10)"},
        {1252, u"!\u00C0\u20AC0", u" + Chr(33) + Chr(192) + Chr(128) + Chr(48)"},
        {1252, u"\u4E00", u" + Chr(63)"},
        // A double-byte code is negative when its lead byte is 128 or more.
        {932, u"\u3042A\uFF71", u" + Chr(-32096) + Chr(65) + Chr(177)"},
        {949, u"\uAC00", u" + Chr(-20319)"},
        // Characters that share their low byte: the euro sign and the not
        // sign (U+20AC, U+00AC), 'q' and halfwidth katakana A (U+0071, U+FF71).
        {1252, u"\u20AC\u00AC\u20AC\u00AC", u" + Chr(128) + Chr(172) + Chr(128) + Chr(172)"},
        {932, u"q\uFF71q\uFF71", u" + Chr(113) + Chr(177) + Chr(113) + Chr(177)"},
        // Codes that share their low byte, single-byte and double-byte, each
        // met first and again: 'A' and katakana A (0x41, 0x8341), '@' and
        // Cyrillic A (0x40, 0x8440), three double-byte codes ending in 0xA1.
        {932, u"A\u30A2A\u30A2", u" + Chr(65) + Chr(-31935) + Chr(65) + Chr(-31935)"},
        {932, u"\u0410@\u0410@", u" + Chr(-31680) + Chr(64) + Chr(-31680) + Chr(64)"},
        {936, u"\u554A\u3000\uFF01\u554A",
         u" + Chr(-20319) + Chr(-24159) + Chr(-23647) + Chr(-20319)"},
    };
    for (const Case& c : cases) {
        Text chain;
        TextChrChain(c.source, chain, CodePageTable(c.codePage));
        EXPECT_EQ(chain, c.expected) << ::testing::PrintToString(c.source);
    }
}

TEST(ChrChains, FollowWhatTheAccumulatorHeld)
{
    Text chain = u"old";
    HexChrChain(u"0102", chain);
    EXPECT_EQ(chain, u"old + Chr(&H01) + Chr(&H02)");
    TextChrChain(u"A", chain, CodePageTable(1252));
    EXPECT_EQ(chain, u"old + Chr(&H01) + Chr(&H02) + Chr(65)");
}

TEST(ChrChains, CompleteAtAndPastThe16BitLimit)
{
    const CodePageTable codePage(1252);
    // The lengths lie at, just past and far past the signed 16-bit maximum. The first two both
    // give 16384 hex links, the third 50001.
    for (std::size_t length : {std::size_t{32767}, std::size_t{32768}, std::size_t{100001}}) {
        Text source(length, u'7');
        Text hex;
        HexChrChain(source, hex);
        EXPECT_EQ(Count(hex, u"Chr("), (length + 1) / 2) << length;
        if (length % 2) {
            EXPECT_TRUE(hex.ends_with(u" + Chr(&H7)")) << length;
        }
        Text text;
        TextChrChain(source, text, codePage);
        // The needle holds the whole code, 55 for "7", so a link with a wrong code would lower the
        // count.
        EXPECT_EQ(Count(text, u"Chr(55)"), length) << length;
    }
}

TEST(ChainBlock, IsMadeInTheChainsOwnMemoryWhereItHasRoom)
{
    Text chain = u" + Chr(&H00) + Chr(&H0C)";
    // The heading and its line break add 17 units and the dropped lead frees 3, so 14 more are
    // needed and 64 are plenty.
    chain.reserve(chain.size() + 64);
    // Taken before the move, after which chain no longer has to own this memory.
    const char16_t* memory = chain.data();
    const Text block = ChainBlock(u"Hex To vb Code:", std::move(chain));
    EXPECT_EQ(block, u"Hex To vb Code:\r\nChr(&H00) + Chr(&H0C)");
    EXPECT_EQ(block.data(), memory);
}

TEST(ChainBlock, DropsTheLeadOfTheFirstLink)
{
    EXPECT_EQ(ChainBlock(u"Hex To vb Code:", u" + Chr(&H00) + Chr(&H0C)"),
              u"Hex To vb Code:\r\nChr(&H00) + Chr(&H0C)");
    // An empty chain has no lead to drop, and the heading keeps its line break.
    EXPECT_EQ(ChainBlock(u"Text To vb Code:", u""), u"Text To vb Code:\r\n");
    EXPECT_EQ(ChainBlock(u"Text To vb Code:", u" + "), u"Text To vb Code:\r\n");
}

TEST(CountBlock, CountsEveryUnit)
{
    EXPECT_EQ(CountBlock(u"12345"), u"Current Count:\r\n5\r\nHow: Len(Text1.Text)");
    EXPECT_EQ(CountBlock(u""), u"Current Count:\r\n0\r\nHow: Len(Text1.Text)");
    EXPECT_EQ(CountBlock(u"   "), u"Current Count:\r\n3\r\nHow: Len(Text1.Text)");
    // One character outside the 16-bit range is two UTF-16 units, and units are what is counted.
    EXPECT_EQ(CountBlock(u"\U0001F600"), u"Current Count:\r\n2\r\nHow: Len(Text1.Text)");
}

} // namespace
} // namespace quill

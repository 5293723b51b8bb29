/*
 * Checks the two coders that turn a field into a chain of Chr() calls under a heading line. Each
 * returns the tidied field together with the block, and the block is built from the tidied text,
 * so the tables state both. The hex coder takes digits two at a time without checking them; the
 * text coder looks up each character in a code page.
 */
#include "core/codepages/code_page_table.h"
#include "core/vb/packet_coding.h"
#include "tests/golden_blocks.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

struct Case {
    Text field;
    Text tidied;
    Text block;
};

TEST(HexToVbCode, TidiesInTurnThenChainsThePairs)
{
    const Case cases[] = {
        {u"00 0C 0A 0D 00-80-00\r\n", u"000C0A0D008000", Text(golden::kHexToVbCode)},
        {u"", u"", u"Hex To vb Code:\r\n"},
        {u" - \r\n -\r\n", u"", u"Hex To vb Code:\r\n"},
        {u"ABC", u"ABC", u"Hex To vb Code:\r\nChr(&HAB) + Chr(&HC)"},
        // Spaces and dashes go first, so a CR and an LF they kept apart make a pair.
        {u"0\r -\nA", u"0A", u"Hex To vb Code:\r\nChr(&H0A)"},
        // One pass: the pair that the removal itself brings together stays.
        {u"\r\r\n\n", u"\r\n", u"Hex To vb Code:\r\nChr(&H\r\n)"},
        {u"\tG\rZ", u"\tG\rZ", u"Hex To vb Code:\r\nChr(&H\tG) + Chr(&H\rZ)"},
    };
    for (const Case& c : cases) {
        const CodedField coded = HexToVbCode(c.field);
        EXPECT_EQ(coded.field, c.tidied) << ::testing::PrintToString(c.field);
        EXPECT_EQ(coded.block, c.block) << ::testing::PrintToString(c.field);
    }
}

TEST(TextToVbCode, JoinsTheLinesThenChainsEachCode)
{
    // The page decides the numbers: in 1252 the euro sign has code 128. Spaces and dashes are
    // content here, so they stay and become Chr(32) and Chr(45); only CR LF pairs are removed.
    const CodePageTable page(1252);
    const Case cases[] = {
        {u"!\u00C0\u20AC \u00C0\u20AC0\u00C0\u20AC\r\n", u"!\u00C0\u20AC \u00C0\u20AC0\u00C0\u20AC",
         Text(golden::kTextToVbCode)},
        {u"", u"", u"Text To vb Code:\r\n"},
        {u"A\r\nB", u"AB", u"Text To vb Code:\r\nChr(65) + Chr(66)"},
        {u"\r\r\n\n -", u"\r\n -", u"Text To vb Code:\r\nChr(13) + Chr(10) + Chr(32) + Chr(45)"},
    };
    for (const Case& c : cases) {
        const CodedField coded = TextToVbCode(c.field, page);
        EXPECT_EQ(coded.field, c.tidied) << ::testing::PrintToString(c.field);
        EXPECT_EQ(coded.block, c.block) << ::testing::PrintToString(c.field);
    }
}

} // namespace
} // namespace quill

#include "core/codepages/code_page_table.h"
#include "core/text/pad.h"
#include "core/vb/packet_coding.h"
#include "tests/golden_blocks.h"

#include <gtest/gtest.h>
#include <vector>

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

// A progress that records what it is told and stops the work once it has
// been asked `answers` times.
class CountedProgress final : public WorkProgress
{
public:
    explicit CountedProgress(std::size_t answers) : answers_(answers) {}
    bool goOn(std::size_t done, std::size_t total) override
    {
        told.push_back(done);
        totals.push_back(total);
        return told.size() <= answers_;
    }
    std::vector<std::size_t> told;
    std::vector<std::size_t> totals;

private:
    std::size_t answers_;
};

TEST(PacketCoding, ChainsBuiltInPiecesAreTheWholeChain)
{
    // Past three pieces of a million characters once tidied, with an odd
    // last hex digit and codes above 255 at the piece boundaries.
    Text field;
    for (std::size_t i = 0; field.size() < (std::size_t{3} << 20) + 3; ++i)
        field += i % 3 == 0 ? u"0A \r\n" : i % 3 == 1 ? u"\u20AC-" : u"f";
    const CodePageTable page(1252);
    CountedProgress hexProgress(100);
    const std::size_t padUnits = 1000;
    std::optional<CodedField> hex = HexToVbCode(field, hexProgress, padUnits);
    ASSERT_TRUE(hex);
    const CodedField hexWhole = HexToVbCode(field);
    EXPECT_EQ(hex->field, hexWhole.field);
    EXPECT_TRUE(hex->block == hexWhole.block);
    // The block has room for the pad it was made for, and the pad takes its
    // memory over.
    PadModel pad;
    pad.AppendBlock(Text(padUnits - kBlockSeparator.size(), u'p'));
    const char16_t* memory = hex->block.data();
    pad.AppendBlock(std::move(hex->block));
    EXPECT_EQ(pad.buffer().view(0, 1).data(), memory);
    EXPECT_EQ(pad.size(), padUnits + kBlockSeparator.size() + hexWhole.block.size());
    CountedProgress textProgress(100);
    const std::optional<CodedField> text = TextToVbCode(field, page, textProgress, padUnits);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->block == TextToVbCode(field, page).block);
    // Told before each piece, how far of how much.
    const std::size_t tidied = text->field.size();
    ASSERT_GT(tidied, std::size_t{2} << 20);
    ASSERT_LT(tidied, std::size_t{3} << 20);
    EXPECT_EQ(textProgress.told, (std::vector<std::size_t>{0, 1u << 20, 2u << 20}));
    EXPECT_EQ(textProgress.totals, std::vector<std::size_t>(3, tidied));
}

TEST(PacketCoding, AStoppedChainGivesNothing)
{
    const Text field(std::size_t{3} << 20, u'a');
    const CodePageTable page(1252);
    for (std::size_t answers : {0u, 1u, 2u}) {
        CountedProgress hex(answers);
        EXPECT_FALSE(HexToVbCode(field, hex, 0)) << answers;
        EXPECT_EQ(hex.told.size(), answers + 1);
        CountedProgress text(answers);
        EXPECT_FALSE(TextToVbCode(field, page, text, 0)) << answers;
        EXPECT_EQ(text.told.size(), answers + 1);
    }
}

} // namespace
} // namespace quill

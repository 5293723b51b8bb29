#include "core/text/buffer_reader.h"
#include "core/text/last_block.h"
#include "core/text/text_buffer.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

// A reader that adds up how many units it has been asked for.
class CountingReader final : public TextReader
{
public:
    explicit CountingReader(TextView text) : text_(text) {}
    std::size_t size() const override { return text_.size(); }
    TextView view(std::size_t position, std::size_t count) const override
    {
        const TextView stretch = text_.view(position, count);
        read += stretch.size();
        return stretch;
    }
    mutable std::size_t read = 0;

private:
    ViewReader text_;
};

// The same text in a buffer whose gap stands at gap.
void Fill(TextBuffer& buffer, TextView text, std::size_t gap)
{
    buffer.assign(text.substr(0, gap));
    buffer.append(text.substr(gap));
    buffer.replace(gap, 0, u"x");
    buffer.replace(gap, 1, u"");
}

TEST(LastBlock, IsWhatFollowsTheLastBlankLineOrTheWholePad)
{
    struct Case {
        Text pad;
        Text block;
    };
    const Case cases[] = {
        {u"", u""},
        {u"one block", u"one block"},
        {u"\r\n\r\nHex To vb Code:\r\nChr(&H00)", u"Hex To vb Code:\r\nChr(&H00)"},
        {u"\r\n\r\nfirst\r\nblock\r\n\r\nlast\r\nblock", u"last\r\nblock"},
        {u"typed\r\n\r\n", u""},
        {u"a\r\n\r\n\r\nb", u"b"},
        {u"a\r\n\r\n\r\n", u""},
        // Lone CRs and LFs make no block break.
        {u"a\n\nb\r\rc", u"a\n\nb\r\rc"},
        {u"a\r\n\nb\r\r\nc", u"a\r\n\nb\r\r\nc"},
        {u"\r\n\r", u"\r\n\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LastBlock(ViewReader(c.pad)), c.block) << ::testing::PrintToString(c.pad);
        for (std::size_t gap = 0; gap <= c.pad.size(); ++gap) {
            TextBuffer buffer;
            Fill(buffer, c.pad, gap);
            EXPECT_EQ(LastBlock(BufferReader(buffer)), c.block)
                << ::testing::PrintToString(c.pad) << " gap " << gap;
        }
    }
}

// The break found wherever it lies against the stretches read from the end,
// of 65,536 units.
TEST(LastBlock, FindsABreakAcrossTheStretchesItReads)
{
    const std::size_t size = 3 * 65536 + 100;
    for (std::size_t stretchEnd : {size - 65536, size - 2 * 65536 + 3}) {
        for (std::size_t offset = 0; offset <= 8; ++offset) {
            Text pad(size, u'x');
            const std::size_t at = stretchEnd - offset;
            pad.replace(at, 4, u"\r\n\r\n");
            EXPECT_EQ(LastBlockStart(ViewReader(pad)), at + 4) << stretchEnd << " " << offset;
        }
    }
}

TEST(LastBlock, ReadsBackNoFurtherThanTheBlock)
{
    const Text block = u"Text To vb Code:\r\nChr(65)";
    const Text pad = Text(10'000'000, u'p') + u"\r\n\r\n" + block;
    CountingReader reader(pad);
    EXPECT_EQ(LastBlock(reader), block);
    EXPECT_LE(reader.read, 65536 + 2 * block.size());
}

} // namespace
} // namespace quill

#include "core/codepages/code_page_table.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace quill
{
namespace
{

struct CodeCase {
    int page;
    char16_t unit;
    std::int16_t code;
};

// Codes as the platform's own conversion gives them: exact bytes, best-fit
// substitutes, the C1 and private-use areas, and characters a page lacks.
constexpr CodeCase kCodes[] = {
    {1252, u'\u00C0', 192},   {1252, u'\u20AC', 128},   {1252, u'\u0100', 65},
    {1252, u'\u2082', 50},    {1252, u'\uFF05', 37},    {1252, u'\u0081', 129},
    {1252, u'\u00A0', 160},   {1252, u'\u2014', 151},   {1252, u'\u3042', 63},
    {1252, u'\t', 9},         {1252, u'?', 63},         {1252, u'\0', 0},
    {932, u'\u3042', -32096}, {932, u'\u00AB', -32287}, {932, u'\u2014', 63},
    {932, u'\u2015', -32420}, {932, u'\u00C0', 65},     {932, u'\uFF71', 177},
    {932, u'\u00A5', 92},     {932, u'\u0080', 128},    {932, u'\u30FB', -32443},
    {1258, u'\u00C3', 63},    {1258, u'\u0102', 195},   {1258, u'\u0300', 204},
    {1255, u'\uFB1D', 63},    {1255, u'\u05D0', 224},   {936, u'\u00A2', -24087},
    {936, u'\uE000', -21855}, {936, u'\u4E2D', -10544}, {950, u'\u2550', -1543},
    {950, u'\u4E2D', -23388}, {949, u'\uAC00', -20319}, {1251, u'\u0410', 192},
    {1251, u'\u00C0', 65},
};

TEST(CodePageTable, GivesThePlatformsCodeForEachUnit)
{
    for (const CodeCase& c : kCodes) {
        const CodePageTable page(c.page);
        EXPECT_EQ(page.Code(c.unit), c.code)
            << "code page " << c.page << ", U+" << std::hex << unsigned(c.unit);
    }
}

TEST(CodePageTable, GivesAQuestionMarkForHalfASurrogatePair)
{
    for (const int number : KnownCodePages()) {
        const CodePageTable page(number);
        EXPECT_EQ(page.Code(char16_t{0xD83D}), 63) << number;
        EXPECT_EQ(page.Code(char16_t{0xDE00}), 63) << number;
    }
}

TEST(CodePageTable, KeepsAsciiAsItIsInEveryPage)
{
    for (const int number : KnownCodePages()) {
        const CodePageTable page(number);
        for (char16_t unit = 0; unit < 0x80; ++unit)
            ASSERT_EQ(page.Code(unit), unit) << number;
    }
}

TEST(CodePageTable, DecodesSingleAndDoubleBytes)
{
    EXPECT_EQ(CodePageTable(1252).Decode("!\xC0\x80 \r\n"), Text(u"!\u00C0\u20AC \r\n"));
    EXPECT_EQ(CodePageTable(1251).Decode("\xC0"), Text(u"\u0410"));
    EXPECT_EQ(CodePageTable(932).Decode("\x82\xA0"
                                        "A\xB1"),
              Text(u"\u3042A\uFF71"));
    EXPECT_EQ(CodePageTable(936).Decode("\xD6\xD0"), Text(u"\u4E2D"));
    // A lead byte at the very end has no trail byte to pair with.
    EXPECT_EQ(CodePageTable(936).Decode("a\xD6"), Text(u"a?"));
}

TEST(CodePageTable, EveryByteOfTheWesternPagesComesBack)
{
    // Each byte of these pages stands for a character of its own, so decoding
    // a byte and taking the code of the character gives the byte again.
    for (const int number : {1250, 1251, 1252}) {
        const CodePageTable page(number);
        for (unsigned byte = 0; byte < 0x100; ++byte) {
            const Text decoded = page.Decode(std::string(1, static_cast<char>(byte)));
            ASSERT_EQ(decoded.size(), 1u);
            EXPECT_EQ(static_cast<std::uint8_t>(page.Code(decoded[0])), byte)
                << number << " byte " << byte;
        }
    }
}

TEST(CodePageTable, RefusesAnUnknownCodePage)
{
    EXPECT_THROW(CodePageTable(65001), std::out_of_range);
}

} // namespace
} // namespace quill

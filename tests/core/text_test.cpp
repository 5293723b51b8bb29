#include "text.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

struct IntCase {
    Text text;
    std::optional<std::int32_t> expected;
};

TEST(ParseInt32, ReadsSignedDecimalAndRefusesEverythingElse)
{
    const IntCase cases[] = {
        {u"0", 0},
        {u"16777215", 16777215},
        {u"-2147483640", -2147483640},
        {u"-2147483648", INT32_MIN},
        {u"2147483647", INT32_MAX},
        {u"+12", 12},
        {u"  42\t", 42},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"abc", std::nullopt},
        {u"12abc", std::nullopt},
        {u"1.5", std::nullopt},
        {u"1 000", std::nullopt},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"-", std::nullopt},
        {u"+-1", std::nullopt},
        {u"--1", std::nullopt},
        {u"\uFF11", std::nullopt}, // a full-width digit is not a digit here
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(ParseInt32(c.text), c.expected) << ::testing::PrintToString(c.text);
}

TEST(DecimalText, IsPlain)
{
    EXPECT_EQ(DecimalText(0), u"0");
    EXPECT_EQ(DecimalText(-2147483643), u"-2147483643");
    EXPECT_EQ(DecimalText(1234567), u"1234567");
}

TEST(JoinLines, PutsCrLfBetweenLinesOnly)
{
    EXPECT_EQ(JoinLines({}), u"");
    EXPECT_EQ(JoinLines({u"a"}), u"a");
    EXPECT_EQ(JoinLines({u"a", u"", u"b"}), u"a\r\n\r\nb");
}

} // namespace
} // namespace quill

/*
 * Runs core's text helpers over small tables and single calls, from parsing and formatting numbers
 * to joining, removing and trimming. The removal tests build on each other: RemoveAll makes one
 * pass for one string, while Tidy works through a list of strings, where an earlier removal can
 * bring together a pair that a later one takes out. A refused number is an empty optional, which
 * keeps it apart from a parsed 0.
 */
#include "core/text/text.h"
#include "core/vb/packet_tidy.h"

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
    // The range is tried on both sides of its limits: INT32_MIN and INT32_MAX parse, and one step
    // beyond either is refused. The long row of nines does not fit a signed 64-bit integer either,
    // so wider arithmetic alone would not catch it.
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
        // Leading zeros do not count against the range.
        {u"000000000001", 1},
        {u"-02147483640", -2147483640},
        {u"0000000000000000000000", 0},
        {u"-00000000002147483649", std::nullopt},
        {u"-0", 0},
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

TEST(RemoveAll, OnePassLeftToRight)
{
    struct Case {
        Text text;
        Text what;
        Text expected;
    };
    // In aaa the match at 0 takes two units and the search goes on at 2, which leaves one a.
    // A\rB\nC stays whole because the second text is matched as a sequence, not as a set of
    // characters.
    const Case cases[] = {
        {u"00 0C 0A 0D 00-80-00\r\n", u" ", u"000C0A0D00-80-00\r\n"},
        {u"000C0A0D00-80-00\r\n", u"-", u"000C0A0D008000\r\n"},
        {u"000C0A0D008000\r\n", u"\r\n", u"000C0A0D008000"},
        {u"", u" ", u""},
        {u"aaa", u"aa", u"a"},
        // The pair that forms when the inner one goes stays for now.
        {u"\r\r\n\n", u"\r\n", u"\r\n"},
        {u"A\rB\nC", u"\r\n", u"A\rB\nC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveAll(c.text, c.what), c.expected) << ::testing::PrintToString(c.text);
}

TEST(Tidy, HexStepsJoinPairsSplitBySpacesAndDashes)
{
    auto tidy = [](TextView hex) { return Tidy(Text(hex), kHexTidyRemovals); };
    EXPECT_EQ(tidy(u"0 A"), u"0A");
    EXPECT_EQ(tidy(u"0-A"), u"0A");
    EXPECT_EQ(tidy(u"0\r\nA"), u"0A");
    // Once the space and dash removals are done, CR and LF meet as 0\r\nA, and removing CR LF then
    // leaves 0A. Were CR LF removed first, the break would stay.
    EXPECT_EQ(tidy(u"0\r - \nA"), u"0A");
    EXPECT_EQ(tidy(u" - \r\n-"), u"");
    EXPECT_EQ(tidy(u"0\tA"), u"0\tA");
    EXPECT_EQ(tidy(u"00 0C 0A 0D 00-80-00\r\n"), u"000C0A0D008000");
}

TEST(Tidy, TextStepsJoinLinesAndKeepEverythingElse)
{
    EXPECT_EQ(Tidy(Text(u"A\r\nB"), kTextTidyRemovals), u"AB");
    EXPECT_EQ(Tidy(Text(u" -A\rB\n\r\r\n\n"), kTextTidyRemovals), u" -A\rB\n\r\n");
}

TEST(TrimBlanks, TakesBlanksOffBothEndsOnly)
{
    EXPECT_EQ(TrimBlanks(u" \t a b \t"), u"a b");
    EXPECT_EQ(TrimBlanks(u"   "), u"");
    EXPECT_EQ(TrimBlanks(u""), u"");
    // The second argument replaces the set of blanks, so the spaces beside x stay.
    EXPECT_EQ(TrimBlanks(u"\r x \r", u"\r"), u" x ");
}

} // namespace
} // namespace quill

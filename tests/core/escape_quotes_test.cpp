/*
 * Runs a table of texts through EscapeQuotes and expects each straight double quote to come out
 * twice and the rest unchanged. A pair that is already doubled gets no special treatment and
 * becomes four.
 */
#include "core/vb/escape_quotes.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

TEST(EscapeQuotes, DoublesEveryDoubleQuote)
{
    struct Case {
        Text text;
        Text expected;
    };
    const Case cases[] = {
        {u"", u""},
        {u"<", u"<"},
        {u"\"", u"\"\""},
        {u"a\"b", u"a\"\"b"},
        {u"a\"\"b", u"a\"\"\"\"b"},
        {u"\"start and end\"", u"\"\"start and end\"\""},
        {u"  spaced  ", u"  spaced  "},
        {u"\u201Ccurly\u201D 'single'", u"\u201Ccurly\u201D 'single'"}, // only character 34 counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeQuotes(c.text), c.expected) << ::testing::PrintToString(c.text);
}

} // namespace
} // namespace quill

#include "core/settings/ini_document.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

using namespace std::string_literals;

// A refused input is recorded as a failure and an empty document takes its place, so the caller
// goes on without dereferencing an empty optional. ASSERT_TRUE needs a function that returns void.
IniDocument Parsed(std::string bytes)
{
    std::optional<IniDocument> document = IniDocument::Parse(std::move(bytes));
    EXPECT_TRUE(document.has_value());
    return document ? *document : *IniDocument::Parse(std::string());
}

TEST(IniDocument, NamesCompareWithoutRegardToCase)
{
    const IniDocument document = Parsed("[s1]\r\nTXTBC = -2147483643\r\ntxtc=255\n");
    EXPECT_EQ(document.Value(u"S1", u"TxtBc"), u"-2147483643");
    EXPECT_EQ(document.Value(u"S1", u"TxtC"), u"255");
    // A missing section and a missing key both read as empty text, so Value alone cannot tell them
    // from an empty entry.
    EXPECT_EQ(document.Value(u"S2", u"TxtC"), u"");
    EXPECT_EQ(document.Value(u"S1", u"Missing"), u"");
}

struct ReadCase {
    const char* name;
    std::string bytes;
    Text expected; // under S1/TxtC
};

// The first matching line wins even when its value is empty: "TxtC=" followed by "TxtC=1" gives
// nothing, not 1. A broken header such as "[S1" opens no section, so the entry below it is not
// found under S1.
TEST(IniDocument, ReadsTheFirstEntryWhateverSurroundsIt)
{
    // The s suffix keeps what follows a zero byte. That literal is also split there, because "\02"
    // would be a single octal escape.
    const ReadCase cases[] = {
        {"LF", "[S1]\nTxtC=1\n", u"1"},
        {"CR LF", "[S1]\r\nTxtC=1\r\n", u"1"},
        {"CR only", "[S1]\rTxtC=1\rTxtBC=2\r", u"1"},
        {"UTF-8 mark", "\xEF\xBB\xBF[S1]\nTxtC=1\n", u"1"},
        {"spacing", "  [ S1 ]  \n\t TxtC \t=  1 \t\n", u"1"},
        {"no final line end", "[S1]\nTxtC=1", u"1"},
        {"first of duplicates", "[S1]\ntxtc=1\n[s1]\nTXTC=2\n", u"1"},
        {"in a later section", "[S1]\nx=0\n[S2]\nTxtC=9\n[s1]\nTxtC=1\n", u"1"},
        {"value holds = and [", "[S1]\nTxtC=a=[b]\n", u"a=[b]"},
        {"UTF-8 value", "[S1]\nTxtC=caf\xC3\xA9 \xF0\x9F\x99\x82\n", u"caf\u00e9 \U0001F642"},
        {"Latin-1 value", "[S1]\nTxtC=caf\xE9\n", u"caf\uFFFD"},
        {"zero byte",
         "[S1]\nTxtC=1\0"s
         "2\n",
         u"1\0"s
         u"2"},
        {"comment is no entry", "[S1]\n;TxtC=1\n#TxtC=2\n", u""},
        {"key outside a section", "TxtC=1\n[S1]\n", u""},
        {"broken header", "[S1\nTxtC=1\n", u""},
        {"header with trailing text", "[S1] x\nTxtC=1\n", u""},
        {"empty value", "[S1]\nTxtC=\nTxtC=1\n", u""},
        {"empty file", "", u""},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(Parsed(c.bytes).Value(u"S1", u"TxtC"), c.expected) << c.name;
}

struct LookupCase {
    const char* name;
    std::string bytes;
    TextView section;
    TextView key;
    Text expected;
};

// A name or value of blanks alone is empty, and ends at its own line:
// whatever follows it is never read as part of it.
TEST(IniDocument, BlankOnlyNamesAndValuesAreEmpty)
{
    const LookupCase cases[] = {
        {"blank-only key, more lines", "[S1]\n  = 1\nTxtC=2\n", u"S1", u"", u"1"},
        {"blank-only key before an empty one", "[S1]\n\t=1\n=2\n", u"S1", u"", u"1"},
        {"blank-only section, more lines", "[ \t ]\nTxtC=1\n[S1]\n", u"", u"TxtC", u"1"},
        {"blank-only section and key", "[ ]\n =1\nx=2\n", u"", u"", u"1"},
        {"blank-only value, more lines", "[S1]\nTxtC= \t \nTxtC=2\n", u"S1", u"TxtC", u""},
        {"a key is no more than its line holds", "[S1]\n =1", u"S1", u"=1", u""},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(Parsed(c.bytes).Value(c.section, c.key), c.expected) << c.name;
}

struct SaveCase {
    const char* name;
    std::string before;
    TextView section;
    TextView key;
    TextView value;
    std::string after;
};

// Every byte outside the changed line stays; a new line takes the file's
// line end.
TEST(IniDocument, SaveChangesOnlyItsOwnLine)
{
    // A new key goes after the last line of its section that is not blank, and a comment counts as
    // such a line. A new section goes at the end, parted from earlier lines by a blank line that
    // is added only when none is there. A last line without an end gets one first, so "x=1"
    // becomes "x=1\n\n[S1]\n".
    const SaveCase cases[] = {
        {"new file", "", u"S1", u"TxtC", u"1", "[S1]\nTxtC=1\n"},
        {"replaces name and value, keeps spacing", "[S1]\n  TxtBc = 1 ; x\n", u"S1", u"TxtBC",
         u"-2", "[S1]\n  TxtBC = -2\n"},
        {"replaces an empty value", "[S1]\nTxtC=\n", u"S1", u"TxtC", u"5", "[S1]\nTxtC=5\n"},
        {"CR LF kept, new line in CR LF", "; c\r\n[S1]\r\nTxtC=1\r\n\r\n[X]\r\nk = v\r\n", u"S1",
         u"TxtBC", u"2", "; c\r\n[S1]\r\nTxtC=1\r\nTxtBC=2\r\n\r\n[X]\r\nk = v\r\n"},
        {"CR only kept", "[S1]\rTxtC=1\r", u"S1", u"TxtBC", u"2", "[S1]\rTxtC=1\rTxtBC=2\r"},
        {"CR only, new section", "[S1]\rTxtC=1\r", u"S2", u"Pic1", u"3",
         "[S1]\rTxtC=1\r\r[S2]\rPic1=3\r"},
        {"UTF-8 mark kept", "\xEF\xBB\xBF[S1]\nTxtC=1\n", u"S1", u"TxtC", u"2",
         "\xEF\xBB\xBF[S1]\nTxtC=2\n"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", u"S1", u"TxtC", u"2", "\xEF\xBB\xBF[S1]\nTxtC=2\n"},
        {"other bytes kept",
         "; caf\xE9\n[S1]\nTxtC=\xFF\xFE\n[\xE9]\nk=\x80\0"s
         "\n",
         u"S1", u"TxtC", u"7",
         "; caf\xE9\n[S1]\nTxtC=7\n[\xE9]\nk=\x80\0"s
         "\n"},
        {"no final line end", "[S1]\nTxtC=1", u"S1", u"TxtBC", u"2", "[S1]\nTxtC=1\nTxtBC=2\n"},
        {"no final line end, new section", "x=1", u"S1", u"TxtC", u"2", "x=1\n\n[S1]\nTxtC=2\n"},
        {"after the section's last line, before its blank lines", "[S1]\n; note\n\n\n[S2]\n", u"S1",
         u"TxtC", u"1", "[S1]\n; note\nTxtC=1\n\n\n[S2]\n"},
        {"section at the end with blank lines", "[S1]\nTxtC=1\n\n\n", u"s1", u"Pic1", u"4",
         "[S1]\nTxtC=1\nPic1=4\n\n\n"},
        {"after trailing blanks of the last line", "[S1]\nTxtC=1  \n[S2]\n", u"S1", u"TxtBC", u"2",
         "[S1]\nTxtC=1  \nTxtBC=2\n[S2]\n"},
        {"new section after a blank line", "[S1]\nTxtC=1\n\n", u"S2", u"Pic1", u"3",
         "[S1]\nTxtC=1\n\n[S2]\nPic1=3\n"},
        {"new section, blank line added", "[S1]\r\nTxtC=1\r\n", u"S2", u"Pic1", u"3",
         "[S1]\r\nTxtC=1\r\n\r\n[S2]\r\nPic1=3\r\n"},
        {"first section of that name", "[S1]\na=1\n[S2]\n[s1]\nb=2\n", u"S1", u"TxtC", u"3",
         "[S1]\na=1\nTxtC=3\n[S2]\n[s1]\nb=2\n"},
        {"UTF-8 names and values", "", u"S\u00e9", u"K\U0001F642", u"v\u00e9",
         "[S\xC3\xA9]\nK\xF0\x9F\x99\x82=v\xC3\xA9\n"},
    };
    for (const SaveCase& c : cases) {
        IniDocument document = Parsed(c.before);
        ASSERT_TRUE(document.SetValue(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(document.Bytes(), c.after) << c.name;
        EXPECT_EQ(Parsed(document.Bytes()).Value(c.section, c.key), c.value) << c.name;
    }
}

// Several of these would not read back as given: blanks around a value are trimmed, a key ends at
// the first equals sign, and a leading semicolon makes a comment. One document takes nearly all
// the calls, so the final comparison shows that no refusal changed it.
TEST(IniDocument, RefusesWhatOneLineCannotHold)
{
    const std::string before = "[S1]\nTxtC=1\n";
    IniDocument document = Parsed(before);
    EXPECT_FALSE(document.SetValue(u"S1", u"TxtC", u"two\nlines"));
    EXPECT_FALSE(document.SetValue(u"S1", u"TxtC", u"cr\ronly"));
    EXPECT_FALSE(document.SetValue(u"S1", u"TxtC", u" padded"));
    EXPECT_FALSE(document.SetValue(u"S1", u"TxtC", u"lone \xD800 surrogate"));
    EXPECT_FALSE(document.SetValue(u"S1", u"a=b", u"1"));
    EXPECT_FALSE(document.SetValue(u"S1", u";TxtC", u"1"));
    EXPECT_FALSE(document.SetValue(u"S1", u"[TxtC", u"1"));
    EXPECT_FALSE(document.SetValue(u"S]1", u"Key", u"1"));
    EXPECT_FALSE(document.SetValue(u"", u"Key", u"1"));
    // As the first bytes of a new file, "[" and a zero byte would read as UTF-16.
    EXPECT_FALSE(Parsed("").SetValue(u"\0"s
                                     u"S",
                                     u"Key", u"1"));
    EXPECT_FALSE(document.SetValue(u"S1", u"", u"1"));
    EXPECT_EQ(document.Bytes(), before);
}

// UTF-16 and UTF-32 files would be damaged by an edit of their bytes.
TEST(IniDocument, RefusesWideFiles)
{
    for (const std::string& bytes :
         {"\xFF\xFE[\0S\0001\0]\0"s, "\xFE\xFF\0[\0S\0001\0]"s, "[\0S\0001\0]\0"s,
          "\0[\0S\0001\0]"s, "\xFF\xFE\0\0[\0\0\0"s, "X\0"s, "\0X"s})
        EXPECT_FALSE(IniDocument::Parse(bytes).has_value());
}

} // namespace
} // namespace quill

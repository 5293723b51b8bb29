#include "core/parse_snippets.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

struct SnippetCase {
    const char* name;
    Text actual;
    Text expected;
};

TEST(ParseSnippets, DesignValuesGiveTheDocumentedBlocks)
{
    const SnippetCase cases[] = {
        {"String Middle", StringMiddleSnippet(u"Text1.Text", u"<", u">", u"Text2.Text"),
         u"On Error Resume Next\r\n"
         u"StringB = \"<\"\r\n"
         u"StrB = InStr(Text1.Text, StringB) + Len(StringB)\r\n"
         u"StrA = InStr(StrB,Text1.Text, \">\")\r\n"
         u"StrM = Mid(Text1.Text, StrB, StrA - StrB)\r\n"
         u"Text2.Text = StrM"},
        {"String After", StringAfterSnippet(u"Text1.Text", u"<\"\"", u"Text2.Text"),
         u"On Error Resume Next\r\n"
         u"StringSt = \"<\"\"\"\r\n"
         u"StrS = InStr(Text1.Text, StringSt) + Len(StringSt)\r\n"
         u"StrSD = Mid(Text1.Text, StrS)\r\n"
         u"Text2.Text = StrSD"},
        {"String Before", StringBeforeSnippet(u"Text1.Text", u"\"\">", u"Text2.Text"),
         u"On Error Resume Next\r\n"
         u"StrBF = InStr(Text1.Text, \"\"\">\")\r\n"
         u"StrBM = Mid(Text1.Text, 1, StrBF - 1)\r\n"
         u"Text2.Text= StrBM"},
        {"Start And Length", StartAndLengthSnippet(u"Text1.Text", u"1", u"2", u"Text2.Text"),
         u"On Error Resume Next\r\n"
         u"Text2.Text= Mid(Text1.Text, 1, 2)"},
        {"Replace String", ReplaceStringSnippet(u"Text1.Text", u"lol", u"hi", u"Text2.Text"),
         u"On Error Resume Next\r\n"
         u"Text2.Text = Replace(Text1.Text , \"lol\", \"hi\")"},
    };
    for (const SnippetCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ParseSnippets, FieldsGoInVerbatim)
{
    const SnippetCase cases[] = {
        {"empty String Before and Data", StringMiddleSnippet(u"", u"", u">", u"X"),
         u"On Error Resume Next\r\nStringB = \"\"\r\nStrB = InStr(, StringB) + Len(StringB)\r\n"
         u"StrA = InStr(StrB,, \">\")\r\nStrM = Mid(, StrB, StrA - StrB)\r\nX = StrM"},
        {"empty String in String After", StringAfterSnippet(u"D", u"", u"T"),
         u"On Error Resume Next\r\nStringSt = \"\"\r\nStrS = InStr(D, StringSt) + Len(StringSt)\r\n"
         u"StrSD = Mid(D, StrS)\r\nT = StrSD"},
        {"empty String in String Before", StringBeforeSnippet(u"D", u"", u"T"),
         u"On Error Resume Next\r\nStrBF = InStr(D, \"\")\r\nStrBM = Mid(D, 1, StrBF - 1)\r\nT= "
         u"StrBM"},
        {"quote in expression fields", StringAfterSnippet(u"a(\"k\")", u"<", u"b(\"v\")"),
         u"On Error Resume Next\r\nStringSt = \"<\"\r\nStrS = InStr(a(\"k\"), StringSt) + "
         u"Len(StringSt)\r\n"
         u"StrSD = Mid(a(\"k\"), StrS)\r\nb(\"v\") = StrSD"},
        {"spaces kept", StartAndLengthSnippet(u" d ", u"x", u"", u" t "),
         u"On Error Resume Next\r\n t = Mid( d , x, )"},
        {"empty String To", ReplaceStringSnippet(u"D", u" a ", u"", u"T"),
         u"On Error Resume Next\r\nT = Replace(D , \" a \", \"\")"},
    };
    for (const SnippetCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

} // namespace
} // namespace quill

/*
 * Compares the generated VB snippets with their full expected text, including spacing and line
 * ends. Each function sets its fields into a fixed pattern of lines joined by CR LF, with no line
 * end after the last. The first test uses filled-in sample values and shared expected blocks; the
 * second uses empty and unusual fields.
 */
#include "core/vb/parse_snippets.h"
#include "tests/golden_blocks.h"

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
    // The quotes in the String After and String Before values are already doubled, because these
    // functions do not escape what they are given.
    const SnippetCase cases[] = {
        {"String Middle", StringMiddleSnippet(u"Text1.Text", u"<", u">", u"Text2.Text"),
         Text(golden::kStringMiddle)},
        {"String After", StringAfterSnippet(u"Text1.Text", u"<\"\"", u"Text2.Text"),
         Text(golden::kStringAfter)},
        {"String Before", StringBeforeSnippet(u"Text1.Text", u"\"\">", u"Text2.Text"),
         Text(golden::kStringBefore)},
        {"Start And Length", StartAndLengthSnippet(u"Text1.Text", u"1", u"2", u"Text2.Text"),
         Text(golden::kStartAndLength)},
        {"Replace String", ReplaceStringSnippet(u"Text1.Text", u"lol", u"hi", u"Text2.Text"),
         Text(golden::kReplaceString)},
    };
    for (const SnippetCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ParseSnippets, FieldsGoInVerbatim)
{
    // An empty field leaves a gap and the code around it stays, as in "InStr(, StringB)". Quotes
    // in an expression field stay single, since that field is code and not the inside of a
    // literal. The comparison is exact, so uneven spacing such as "T= StrBM" is part of the
    // expected output.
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

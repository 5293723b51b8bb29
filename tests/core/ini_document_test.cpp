#include "ini_document.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

TEST(IniDocument, NamesCompareWithoutRegardToCase)
{
    IniDocument document = IniDocument::Parse(u"[s1]\r\nTXTBC = -2147483643\r\ntxtc=255\n");
    EXPECT_EQ(document.Value(u"S1", u"TxtBc"), u"-2147483643");
    EXPECT_EQ(document.Value(u"S1", u"TxtC"), u"255");
    EXPECT_EQ(document.Value(u"S2", u"TxtC"), u"");
    EXPECT_EQ(document.Value(u"S1", u"Missing"), u"");
}

TEST(IniDocument, SaveReplacesTheKeyOfAnyCase)
{
    IniDocument document = IniDocument::Parse(u"[S1]\nTxtBc=1\n");
    ASSERT_TRUE(document.SetValue(u"S1", u"TxtBC", u"2"));
    EXPECT_EQ(document.Value(u"s1", u"txtbc"), u"2");
    EXPECT_EQ(document.Serialize(), u"[S1]\nTxtBC=2\n");
}

TEST(IniDocument, SaveCreatesSectionsAndKeepsOtherLines)
{
    IniDocument document = IniDocument::Parse(u"; kept comment\n[S1]\nTxtC=1\n\n[Other]\nx=y\n");
    ASSERT_TRUE(document.SetValue(u"S1", u"TxtBC", u"5"));
    ASSERT_TRUE(document.SetValue(u"S2", u"Pic1", u"7"));
    EXPECT_EQ(document.Serialize(),
              u"; kept comment\n[S1]\nTxtC=1\nTxtBC=5\n\n[Other]\nx=y\n\n[S2]\nPic1=7\n");

    IniDocument reread = IniDocument::Parse(document.Serialize());
    EXPECT_EQ(reread.Value(u"S1", u"TxtBc"), u"5");
    EXPECT_EQ(reread.Value(u"S2", u"pic1"), u"7");
    EXPECT_EQ(reread.Value(u"Other", u"X"), u"y");
}

TEST(IniDocument, RefusesWhatOneLineCannotHold)
{
    IniDocument document;
    EXPECT_FALSE(document.SetValue(u"S1", u"Key", u"two\nlines"));
    EXPECT_FALSE(document.SetValue(u"S1", u"a=b", u"1"));
    EXPECT_FALSE(document.SetValue(u"S]1", u"Key", u"1"));
    EXPECT_FALSE(document.SetValue(u"", u"Key", u"1"));
    EXPECT_EQ(document.Serialize(), u"");
}

TEST(IniDocument, UnreadableLinesDoNotHideGoodOnes)
{
    IniDocument document = IniDocument::Parse(u"garbage \x01\x02\n[S1\n[S1]\nnot an entry\nTxtC=3");
    EXPECT_EQ(document.Value(u"S1", u"TxtC"), u"3");
}

} // namespace
} // namespace quill

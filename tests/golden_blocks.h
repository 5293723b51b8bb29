#pragma once

#include "core/text/text.h"

// What each tool appends to the pad for the values its window opens with,
// written out once for the tests of core's generators and of the windows.
namespace quill::golden
{

inline constexpr TextView kStringMiddle = u"On Error Resume Next\r\n"
                                          u"StringB = \"<\"\r\n"
                                          u"StrB = InStr(Text1.Text, StringB) + Len(StringB)\r\n"
                                          u"StrA = InStr(StrB,Text1.Text, \">\")\r\n"
                                          u"StrM = Mid(Text1.Text, StrB, StrA - StrB)\r\n"
                                          u"Text2.Text = StrM";

// The window's marker <" is escaped to <"" before it goes in.
inline constexpr TextView kStringAfter = u"On Error Resume Next\r\n"
                                         u"StringSt = \"<\"\"\"\r\n"
                                         u"StrS = InStr(Text1.Text, StringSt) + Len(StringSt)\r\n"
                                         u"StrSD = Mid(Text1.Text, StrS)\r\n"
                                         u"Text2.Text = StrSD";

// The window's marker "> is escaped to ""> before it goes in.
inline constexpr TextView kStringBefore = u"On Error Resume Next\r\n"
                                          u"StrBF = InStr(Text1.Text, \"\"\">\")\r\n"
                                          u"StrBM = Mid(Text1.Text, 1, StrBF - 1)\r\n"
                                          u"Text2.Text= StrBM";

inline constexpr TextView kStartAndLength = u"On Error Resume Next\r\n"
                                            u"Text2.Text= Mid(Text1.Text, 1, 2)";

inline constexpr TextView kReplaceString = u"On Error Resume Next\r\n"
                                           u"Text2.Text = Replace(Text1.Text , \"lol\", \"hi\")";

inline constexpr TextView kHexToVbCode =
    u"Hex To vb Code:\r\n"
    u"Chr(&H00) + Chr(&H0C) + Chr(&H0A) + Chr(&H0D) + Chr(&H00) + Chr(&H80) + Chr(&H00)";

// In Windows-1252.
inline constexpr TextView kTextToVbCode = u"Text To vb Code:\r\n"
                                          u"Chr(33) + Chr(192) + Chr(128) + Chr(32) + Chr(192) + "
                                          u"Chr(128) + Chr(48) + Chr(192) + Chr(128)";

inline constexpr TextView kGetCount = u"Current Count:\r\n5\r\nHow: Len(Text1.Text)";

// "Mutiply:" is the program's own spelling, which users' notes know it by.
inline constexpr TextView kCalculatorHow = u"How:\r\n"
                                           u"Add:\r\n"
                                           u"Text3.Text = Val(Text1.Text) + Val(Text2.Text)\r\n"
                                           u"Subtract:\r\n"
                                           u"Text3.Text = Val(Text1.Text) - Val(Text2.Text)\r\n"
                                           u"Mutiply:\r\n"
                                           u"Text3.Text = Val(Text1.Text) * Val(Text2.Text)\r\n"
                                           u"Divide:\r\n"
                                           u"Text3.Text = Val(Text1.Text) / Val(Text2.Text)";

} // namespace quill::golden

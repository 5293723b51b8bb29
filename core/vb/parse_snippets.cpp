/*
 * Writes small Visual Basic programs as text, one for each way of cutting or replacing part of a
 * string. Each generator sets the caller's fields into its template lines with Line, puts
 * kFirstLine ahead of them and has JoinLines make one block. Search and replacement strings stand
 * between kQuote, while data, start, length and dataTo go in bare, as Visual Basic expressions.
 */
#include "core/vb/parse_snippets.h"

namespace quill
{

namespace
{

constexpr TextView kFirstLine = u"On Error Resume Next";
constexpr TextView kQuote = u"\"";

// Pieces concatenated into one line.
Text Line(std::initializer_list<TextView> pieces)
{
    // Summed first so that one reserve covers all the appends below.
    std::size_t size = 0;
    for (TextView piece : pieces)
        size += piece.size();
    Text line;
    line.reserve(size);
    for (TextView piece : pieces)
        line += piece;
    return line;
}

} // namespace

Text StringMiddleSnippet(TextView data, TextView stringBefore, TextView stringAfter,
                         TextView dataTo)
{
    // With data "a[b]c" and the strings "[" and "]", StrB is 2 + 1 = 3 and StrA is 4, so Mid takes
    // 4 - 3 = 1 character, "b". StrA is searched from StrB on, so an earlier closing string is
    // passed over.
    return JoinLines({
        kFirstLine,
        Line({u"StringB = ", kQuote, stringBefore, kQuote}),
        Line({u"StrB = InStr(", data, u", StringB) + Len(StringB)"}),
        Line({u"StrA = InStr(StrB,", data, u", ", kQuote, stringAfter, kQuote, u")"}),
        Line({u"StrM = Mid(", data, u", StrB, StrA - StrB)"}),
        Line({dataTo, u" = StrM"}),
    });
}

Text StringAfterSnippet(TextView data, TextView string, TextView dataTo)
{
    return JoinLines({
        kFirstLine,
        Line({u"StringSt = ", kQuote, string, kQuote}),
        Line({u"StrS = InStr(", data, u", StringSt) + Len(StringSt)"}),
        Line({u"StrSD = Mid(", data, u", StrS)"}),
        Line({dataTo, u" = StrSD"}),
    });
}

Text StringBeforeSnippet(TextView data, TextView string, TextView dataTo)
{
    // InStr counts from 1: for "ab:c" and ":" StrBF is 3, and Mid takes the 3 - 1 = 2 characters
    // ahead of it.
    return JoinLines({
        kFirstLine,
        Line({u"StrBF = InStr(", data, u", ", kQuote, string, kQuote, u")"}),
        Line({u"StrBM = Mid(", data, u", 1, StrBF - 1)"}),
        Line({dataTo, u"= StrBM"}),
    });
}

Text StartAndLengthSnippet(TextView data, TextView start, TextView length, TextView dataTo)
{
    return JoinLines({
        kFirstLine,
        Line({dataTo, u"= Mid(", data, u", ", start, u", ", length, u")"}),
    });
}

Text ReplaceStringSnippet(TextView data, TextView string, TextView stringTo, TextView dataTo)
{
    return JoinLines({
        kFirstLine,
        Line({dataTo, u" = Replace(", data, u" , ", kQuote, string, kQuote, u", ", kQuote, stringTo,
              kQuote, u")"}),
    });
}

} // namespace quill

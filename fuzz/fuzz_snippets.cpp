// EscapeQuotes and the five snippet generators, each compared with the
// template rebuilt here piece by piece.
#include "core/vb/escape_quotes.h"
#include "core/vb/parse_snippets.h"
#include "fuzz_input.h"

using namespace quill;
using namespace quill::fuzz;

namespace
{

// Doubling by hand: every character copied, a double quote twice.
Text Doubled(TextView text)
{
    Text doubled;
    for (char16_t c : text) {
        doubled += c;
        // The quote was already copied above, so this adds its second copy.
        if (c == u'"')
            doubled += c;
    }
    return doubled;
}

// Each line brings its own CR LF in front, so the block has no break at its end; an empty list
// would give the first line alone.
Text Block(std::initializer_list<Text> lines)
{
    Text block = u"On Error Resume Next";
    for (const Text& line : lines)
        block += u"\r\n" + line;
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);
    Check(EscapeQuotes(text) == Doubled(text), "every double quote doubled, nothing else");

    // A missing field is empty and separators past the third stay in the last field: "a", U+FFFF,
    // "b" gives "a", "b" and two empty texts.
    const std::vector<Text> f = Fields(text, 4);
    // A Text and not a literal, because two literals cannot be joined with +.
    const Text q = u"\"";
    // The fields go in raw, without EscapeQuotes, so quotes and line breaks inside them must come
    // through unchanged. Spacing counts too: there is no blank after "StrB," here, and a change to
    // a template has to be made on both sides.
    Check(StringMiddleSnippet(f[0], f[1], f[2], f[3]) ==
              Block({u"StringB = " + q + f[1] + q,
                     u"StrB = InStr(" + f[0] + u", StringB) + Len(StringB)",
                     u"StrA = InStr(StrB," + f[0] + u", " + q + f[2] + q + u")",
                     u"StrM = Mid(" + f[0] + u", StrB, StrA - StrB)", f[3] + u" = StrM"}),
          "String Middle template");
    Check(StringAfterSnippet(f[0], f[1], f[2]) ==
              Block({u"StringSt = " + q + f[1] + q,
                     u"StrS = InStr(" + f[0] + u", StringSt) + Len(StringSt)",
                     u"StrSD = Mid(" + f[0] + u", StrS)", f[2] + u" = StrSD"}),
          "String After template");
    // Three fields are used here, so the target is f[2], not f[3]; its line has no blank before
    // the equals sign.
    Check(StringBeforeSnippet(f[0], f[1], f[2]) ==
              Block({u"StrBF = InStr(" + f[0] + u", " + q + f[1] + q + u")",
                     u"StrBM = Mid(" + f[0] + u", 1, StrBF - 1)", f[2] + u"= StrBM"}),
          "String Before template");
    // Start and length stand without quotes, which lets them be numbers or expressions.
    Check(StartAndLengthSnippet(f[0], f[1], f[2], f[3]) ==
              Block({f[3] + u"= Mid(" + f[0] + u", " + f[1] + u", " + f[2] + u")"}),
          "Start And Length template");
    Check(ReplaceStringSnippet(f[0], f[1], f[2], f[3]) ==
              Block({f[3] + u" = Replace(" + f[0] + u" , " + q + f[1] + q + u", " + q + f[2] + q +
                     u")"}),
          "Replace String template");
    return 0;
}

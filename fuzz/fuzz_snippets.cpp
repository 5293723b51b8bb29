// EscapeQuotes and the five snippet generators.
#include "escape_quotes.h"
#include "fuzz_input.h"
#include "parse_snippets.h"

#include <algorithm>

using namespace quill;
using namespace quill::fuzz;

namespace
{

Text Unescape(TextView escaped)
{
    Text text;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        text += escaped[i];
        if (escaped[i] == u'"') {
            Check(i + 1 < escaped.size() && escaped[i + 1] == u'"', "quotes come in pairs");
            ++i;
        }
    }
    return text;
}

std::size_t Lines(TextView block)
{
    std::size_t lines = 1;
    for (std::size_t at = block.find(kCrLf); at != TextView::npos; at = block.find(kCrLf, at + 2))
        ++lines;
    return lines;
}

bool HasCrLf(const std::vector<Text>& fields)
{
    return std::any_of(fields.begin(), fields.end(), [](const Text& f) {
        return f.find(u'\r') != Text::npos || f.find(u'\n') != Text::npos;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);
    const Text escaped = EscapeQuotes(text);
    Check(escaped.size() ==
              text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), u'"')),
          "escaped length is length plus quotes");
    Check(Unescape(escaped) == text, "unescaping gives the text back");

    const std::vector<Text> f = Fields(text, 4);
    const Text blocks[] = {
        StringMiddleSnippet(f[0], f[1], f[2], f[3]),  StringAfterSnippet(f[0], f[1], f[2]),
        StringBeforeSnippet(f[0], f[1], f[2]),        StartAndLengthSnippet(f[0], f[1], f[2], f[3]),
        ReplaceStringSnippet(f[0], f[1], f[2], f[3]),
    };
    const std::size_t lines[] = {6, 5, 4, 2, 2};
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        Check(blocks[i].starts_with(u"On Error Resume Next\r\n"), "first line");
        Check(blocks[i].find(f[0]) != Text::npos, "data goes in verbatim");
        if (!HasCrLf(f))
            Check(Lines(blocks[i]) == lines[i], "line count");
    }
    return 0;
}

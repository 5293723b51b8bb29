/*
 * Converts line breaks in one pass over the units, looking one unit ahead so that a CR LF pair
 * counts once, and measures the break that ends at a given position.
 */
#include "core/text/line_breaks.h"

namespace quill
{

Text WithCrLfLineBreaks(TextView text)
{
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\r' || unit == u'\n' || unit == u'\u2029') {
            // Skipping the LF keeps a pair as one break: "a\r\n\nb" has two breaks, not three.
            if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += kCrLf;
        } else {
            out += unit;
        }
    }
    return out;
}

Text WithLfLineBreaks(TextView text)
{
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A lone LF needs no case of its own, since the other branch copies it unchanged.
        if (unit == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u'\n';
        } else {
            out += unit;
        }
    }
    return out;
}

std::size_t LineBreakBefore(TextView text, std::size_t end)
{
    // A position past the text counts as having no break before it. In "a\r\n", end 3 gives 2, and
    // end 2, inside the pair, gives 0.
    if (end == 0 || end > text.size())
        return 0;
    const char16_t last = text[end - 1];
    if (last == u'\n')
        return (end >= 2 && text[end - 2] == u'\r') ? 2 : 1;
    // A CR followed by an LF is the first half of a pair, not a break of its own.
    if (last == u'\r')
        return (end < text.size() && text[end] == u'\n') ? 0 : 1;
    return 0;
}

} // namespace quill

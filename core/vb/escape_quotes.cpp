/*
 * Copies text with its quotes doubled, counting them first so that one reservation holds the
 * result: a"b takes 4 units.
 */
#include "core/vb/escape_quotes.h"

#include <algorithm>

namespace quill
{

Text EscapeQuotes(TextView text)
{
    Text escaped;
    escaped.reserve(text.size() +
                    static_cast<std::size_t>(std::count(text.begin(), text.end(), u'"')));
    for (char16_t c : text) {
        escaped += c;
        if (c == u'"')
            escaped += c;
    }
    return escaped;
}

} // namespace quill

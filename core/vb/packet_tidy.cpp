#include "core/vb/packet_tidy.h"

namespace quill
{

Text Tidy(Text text, std::span<const TextView> removals)
{
    for (TextView what : removals) {
        // A field that holds none of what is kept as it is, not copied.
        if (text.find(what) != Text::npos)
            text = RemoveAll(text, what);
    }
    return text;
}

} // namespace quill

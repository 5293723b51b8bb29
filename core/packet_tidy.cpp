/*
 * Applies RemoveAll for each step in order, on the previous step's result.
 */
#include "core/packet_tidy.h"

namespace quill
{

Text Tidy(TextView text, std::span<const TextView> steps)
{
    Text tidied(text);
    for (TextView what : steps)
        tidied = RemoveAll(tidied, what);
    return tidied;
}

} // namespace quill

/*
 * Formats the text's length between two fixed lines; empty text gives 0.
 */
#include "core/vb/count_block.h"

namespace quill
{

Text CountBlock(TextView text)
{
    return JoinLines({u"Current Count:", DecimalText(static_cast<std::int64_t>(text.size())),
                      u"How: Len(Text1.Text)"});
}

} // namespace quill

#include "core/text/last_block.h"

namespace quill
{

namespace
{

constexpr TextView kBlockBreak = u"\r\n\r\n";
// How much is read at a time, going back from the end.
constexpr std::size_t kStretch = std::size_t{1} << 16;

} // namespace

std::size_t LastBlockStart(const TextReader& text)
{
    std::size_t end = text.size();
    while (end >= kBlockBreak.size()) {
        const std::size_t begin = end > kStretch ? end - kStretch : 0;
        const TextView stretch = text.view(begin, end - begin);
        const std::size_t found = stretch.rfind(kBlockBreak);
        if (found != TextView::npos)
            return begin + found + kBlockBreak.size();
        if (begin == 0)
            break;
        // A break may straddle the start of this stretch: the next one ends
        // just before the break's last unit could lie.
        end = begin + kBlockBreak.size() - 1;
    }
    return 0;
}

TextView LastBlock(const TextReader& text)
{
    const std::size_t start = LastBlockStart(text);
    return text.view(start, text.size() - start);
}

} // namespace quill

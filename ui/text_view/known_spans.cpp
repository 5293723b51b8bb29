#include "ui/text_view/known_spans.h"

#include "core/text/split_work.h"

#include <algorithm>
#include <atomic>

namespace quill
{

namespace
{

// Spans a thread measures at a time.
constexpr std::size_t kSpansAPiece = 4096;

} // namespace

std::vector<double> KnownSpanEnds(const CharAdvances& advances, TextView first, TextView second,
                                  std::size_t spacing, double x)
{
    const std::size_t spans = (first.size() + second.size()) / spacing;
    // Each span's own width, and for each piece how many of its spans are
    // all known: a piece stops at its first span that is not.
    std::vector<double> widths(spans);
    std::vector<std::size_t> known(PieceCount(spans, kSpansAPiece));
    const auto measure = [&](std::size_t begin, std::size_t end, double& width) {
        for (TextView piece : {first, second}) {
            const std::size_t from = std::min(begin, piece.size());
            const std::size_t to = std::min(end, piece.size());
            const char16_t* stop = advances.sumKnown(piece.data() + from, piece.data() + to, width);
            if (stop != piece.data() + to)
                return false;
            begin -= from;
            end -= to;
        }
        return true;
    };
    // The first span found not all known: nothing after it is kept, so the
    // pieces after it stop, and a line with such a unit every so often
    // costs what is kept of it.
    std::atomic<std::size_t> firstUnknown{spans};
    InPieces(spans, kSpansAPiece, [&](std::size_t piece, std::size_t begin, std::size_t end) {
        std::size_t span = begin;
        for (; span < end && span < firstUnknown.load(std::memory_order_relaxed); ++span) {
            widths[span] = 0;
            if (!measure(span * spacing, (span + 1) * spacing, widths[span])) {
                std::size_t seen = firstUnknown.load(std::memory_order_relaxed);
                while (span < seen && !firstUnknown.compare_exchange_weak(seen, span))
                    ;
                break;
            }
        }
        known[piece] = span - begin;
    });
    // The ends, one after another, up to the first span not all known.
    std::vector<double> ends;
    ends.reserve(spans);
    for (std::size_t piece = 0; piece < known.size(); ++piece) {
        const std::size_t begin = piece * kSpansAPiece;
        for (std::size_t span = begin; span < begin + known[piece]; ++span) {
            x += widths[span];
            ends.push_back(x);
        }
        if (known[piece] < std::min(kSpansAPiece, spans - begin))
            break;
    }
    return ends;
}

} // namespace quill

#include "core/vb/packet_coding.h"

#include "core/text/pad.h"
#include "core/vb/chr_chain.h"
#include "core/vb/packet_tidy.h"

#include <algorithm>

namespace quill
{

namespace
{

// The source characters a piece of the chain covers between two questions
// to the progress: even, so that no hex pair is split.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Room beyond the chain for the heading and line break of its block, which
// is made in the chain's own memory.
constexpr std::size_t kBlockRoom = 32;

// The chain of the source, built by chain one piece after another into room
// made for all of it at the start, so that no piece moves what the others
// built, and with room for a pad of padUnits, so that the pad can take the
// block over without a copy; nothing when the progress stops it.
template <typename Chain>
std::optional<Text> ChainInPieces(TextView source, std::size_t room, std::size_t padUnits,
                                  WorkProgress& progress, Chain chain)
{
    Text hdata;
    hdata.reserve(room + kBlockRoom + BlockRoom(padUnits, room + kBlockRoom));
    for (std::size_t done = 0; done < source.size(); done += kPiece) {
        if (!progress.goOn(done, source.size()))
            return std::nullopt;
        chain(source.substr(done, std::min(kPiece, source.size() - done)), hdata);
    }
    return hdata;
}

} // namespace

CodedField HexToVbCode(Text field)
{
    NoProgress progress;
    return *HexToVbCode(std::move(field), progress, 0);
}

std::optional<CodedField> HexToVbCode(Text field, WorkProgress& progress, std::size_t padUnits)
{
    CodedField coded{Tidy(std::move(field), kHexTidyRemovals), {}};
    // Each link of a pair: " + Chr(&H", the pair and ")".
    const std::size_t room = (coded.field.size() + 1) / 2 * 12;
    std::optional<Text> hdata =
        ChainInPieces(coded.field, room, padUnits, progress,
                      [](TextView piece, Text& accumulator) { HexChrChain(piece, accumulator); });
    if (!hdata)
        return std::nullopt;
    coded.block = ChainBlock(u"Hex To vb Code:", std::move(*hdata));
    return coded;
}

CodedField TextToVbCode(Text field, const AnsiCodePage& codePage)
{
    NoProgress progress;
    return *TextToVbCode(std::move(field), codePage, progress, 0);
}

std::optional<CodedField> TextToVbCode(Text field, const AnsiCodePage& codePage,
                                       WorkProgress& progress, std::size_t padUnits)
{
    CodedField coded{Tidy(std::move(field), kTextTidyRemovals), {}};
    // The builder writes each link into room for the longest one, 16 units,
    // and gives back what a piece did not use.
    const std::size_t room = coded.field.size() * 16;
    std::optional<Text> hdata = ChainInPieces(coded.field, room, padUnits, progress,
                                              [&codePage](TextView piece, Text& accumulator) {
                                                  TextChrChain(piece, accumulator, codePage);
                                              });
    if (!hdata)
        return std::nullopt;
    coded.block = ChainBlock(u"Text To vb Code:", std::move(*hdata));
    return coded;
}

} // namespace quill

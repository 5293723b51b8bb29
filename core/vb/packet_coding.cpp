#include "core/vb/packet_coding.h"

#include "core/steps.h"
#include "core/vb/chr_chain.h"
#include "core/vb/packet_tidy.h"

namespace quill
{

namespace
{

// The block of the chain, made in the chain's own memory; a failure leaves no block.
std::optional<Text> BlockOf(TextView heading, Text chain)
{
    std::optional<Text> block;
    Step([&] { block = ChainBlock(heading, std::move(chain)); });
    return block;
}

} // namespace

CodedField HexToVbCode(Text field)
{
    Text hdata;
    CodedField coded{Tidy(std::move(field), kHexTidyRemovals), std::nullopt};
    Step([&] { HexChrChain(coded.field, hdata); });
    coded.block = BlockOf(u"Hex To vb Code:", std::move(hdata));
    return coded;
}

CodedField TextToVbCode(Text field, const AnsiCodePage& codePage)
{
    Text hdata;
    CodedField coded{Tidy(std::move(field), kTextTidyRemovals), std::nullopt};
    Step([&] { TextChrChain(coded.field, hdata, codePage); });
    coded.block = BlockOf(u"Text To vb Code:", std::move(hdata));
    return coded;
}

} // namespace quill

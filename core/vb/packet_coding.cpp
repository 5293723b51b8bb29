#include "core/vb/packet_coding.h"

#include "core/vb/chr_chain.h"
#include "core/vb/packet_tidy.h"

namespace quill
{

CodedField HexToVbCode(Text field)
{
    Text hdata;
    CodedField coded{Tidy(std::move(field), kHexTidyRemovals), {}};
    HexChrChain(coded.field, hdata);
    coded.block = ChainBlock(u"Hex To vb Code:", std::move(hdata));
    return coded;
}

CodedField TextToVbCode(Text field, const AnsiCodePage& codePage)
{
    Text hdata;
    CodedField coded{Tidy(std::move(field), kTextTidyRemovals), {}};
    TextChrChain(coded.field, hdata, codePage);
    coded.block = ChainBlock(u"Text To vb Code:", std::move(hdata));
    return coded;
}

} // namespace quill

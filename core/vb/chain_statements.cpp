#include "core/vb/chain_statements.h"

#include <algorithm>

namespace quill
{

namespace
{

constexpr TextView kHexHeading = u"Hex To vb Code:";
constexpr TextView kTextHeading = u"Text To vb Code:";
constexpr TextView kHexLinkStart = u"Chr(&H";
constexpr TextView kTextLinkStart = u"Chr(";
constexpr TextView kJoin = u" + ";

constexpr TextView kFirstStatement = u"HData = ";
constexpr TextView kFurtherStatement = u"HData = HData + ";
constexpr TextView kContinuation = u"    ";
constexpr TextView kBreak = u" + _";

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// The length of the Hex link at at, or 0. Every piece holds two units but the
// last, which may hold one.
std::size_t HexLink(TextView chain, std::size_t at)
{
    if (chain.substr(at, kHexLinkStart.size()) != kHexLinkStart)
        return 0;
    const std::size_t piece = at + kHexLinkStart.size();
    if (piece + 3 <= chain.size() && chain[piece + 2] == u')' &&
        (piece + 3 == chain.size() || chain.substr(piece + 3, kJoin.size()) == kJoin))
        return piece + 3 - at;
    if (piece + 2 == chain.size() && chain[piece + 1] == u')')
        return piece + 2 - at;
    return 0;
}

// The length of the Text link at at, or 0: a code of up to five digits,
// perhaps with a minus sign.
std::size_t TextLink(TextView chain, std::size_t at)
{
    if (chain.substr(at, kTextLinkStart.size()) != kTextLinkStart)
        return 0;
    std::size_t end = at + kTextLinkStart.size();
    if (end < chain.size() && chain[end] == u'-')
        ++end;
    const std::size_t digits = end;
    while (end < chain.size() && end - digits < 5 && IsDigit(chain[end]))
        ++end;
    if (end == digits || end == chain.size() || chain[end] != u')')
        return 0;
    return end + 1 - at;
}

// The bytes a link takes in the ANSI code page: one for a code of one byte,
// two for a double-byte code.
std::size_t AnsiBytes(TextView link, const AnsiCodePage& codePage)
{
    std::size_t bytes = 0;
    for (char16_t unit : link) {
        const std::int16_t code = unit < 0x80 ? 0 : codePage.Code(unit);
        bytes += code < 0 || code > 255 ? 2 : 1;
    }
    return bytes;
}

// Hands each link of a chain block to take, in order, with the count of
// links the chain may hold at most before the first; false, at the first
// place that is not as a chain block has it, when the block is not one.
template <typename Take> bool WalkLinks(TextView block, Take take)
{
    const std::size_t headingEnd = block.find(kCrLf);
    if (headingEnd == TextView::npos)
        return false;
    const TextView heading = block.substr(0, headingEnd);
    const TextView chain = block.substr(headingEnd + kCrLf.size());
    const bool hex = heading == kHexHeading;
    if ((!hex && heading != kTextHeading) || chain.empty() ||
        chain.find_first_of(u"\r\n") != TextView::npos)
        return false;
    const std::size_t most = chain.size() / (hex ? 12 : 9) + 1;
    for (std::size_t at = 0;;) {
        const std::size_t length = hex ? HexLink(chain, at) : TextLink(chain, at);
        if (length == 0)
            return false;
        take(chain.substr(at, length), most);
        at += length;
        if (at == chain.size())
            return true;
        if (chain.substr(at, kJoin.size()) != kJoin)
            return false;
        at += kJoin.size();
    }
}

} // namespace

bool IsChainBlock(TextView block)
{
    return WalkLinks(block, [](TextView, std::size_t) {});
}

std::optional<std::vector<TextView>> ChainBlockLinks(TextView block)
{
    std::vector<TextView> links;
    const auto take = [&links](TextView link, std::size_t most) {
        if (links.empty())
            links.reserve(most);
        links.push_back(link);
    };
    if (!WalkLinks(block, take))
        return std::nullopt;
    return links;
}

std::optional<Text> ChainStatements(TextView block, const AnsiCodePage& codePage)
{
    const std::optional<std::vector<TextView>> links = ChainBlockLinks(block);
    if (!links)
        return std::nullopt;
    const std::size_t count = links->size();
    std::vector<std::size_t> bytes(count);
    std::size_t units = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = AnsiBytes((*links)[i], codePage);
        units += (*links)[i].size() + kJoin.size();
    }

    Text statements;
    // Every link with its join, and a line's start and end per 80 links.
    statements.reserve(units + (count / 80 + 2) * (kFurtherStatement.size() + 8));
    const auto put = [&](std::size_t link, std::size_t& lineBytes) {
        statements += kJoin;
        statements += (*links)[link];
        lineBytes += kJoin.size() + bytes[link];
    };
    for (std::size_t next = 0; next < count;) {
        const TextView start = next == 0 ? kFirstStatement : kFurtherStatement;
        for (std::size_t line = 0; line <= kVbContinuations && next < count; ++line) {
            const TextView lead = line == 0 ? start : kContinuation;
            const bool mayBreak = line < kVbContinuations;
            statements += lead;
            statements += (*links)[next];
            std::size_t lineBytes = lead.size() + bytes[next++];
            // As many links as leave room for the break, then the links
            // that end the chain if they fit in the room of the break.
            const std::size_t room = mayBreak ? kVbLineBytes - kBreak.size() : kVbLineBytes;
            while (next < count && lineBytes + kJoin.size() + bytes[next] <= room)
                put(next++, lineBytes);
            std::size_t ending = next;
            for (std::size_t fill = lineBytes;
                 ending < count && fill + kJoin.size() + bytes[ending] <= kVbLineBytes; ++ending)
                fill += kJoin.size() + bytes[ending];
            if (ending == count)
                while (next < count)
                    put(next++, lineBytes);
            if (next < count && mayBreak)
                statements += kBreak;
            statements += kCrLf;
        }
    }
    return statements;
}

} // namespace quill

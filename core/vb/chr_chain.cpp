#include "core/vb/chr_chain.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quill
{

namespace
{

constexpr TextView kHexLinkStart = u" + Chr(&H";
constexpr TextView kTextLinkStart = u" + Chr(";
constexpr TextView kLinkEnd = u")";
constexpr std::size_t kLinkLead = 3; // the " + " before the first link

// Room for the longest text link, " + Chr(-32768)", and a little more.
constexpr std::size_t kLinkRoom = 16;
// Room beyond a chain for the heading and line break of the block that
// ChainBlock makes in the chain's own memory.
constexpr std::size_t kBlockRoom = 32;

// Writes the link of a code at units; returns its size.
std::uint8_t WriteTextLink(char16_t* units, std::int16_t code)
{
    char16_t* end = std::copy(kTextLinkStart.begin(), kTextLinkStart.end(), units);
    char digits[8];
    const char* digitsEnd = std::to_chars(std::begin(digits), std::end(digits), code).ptr;
    end = std::copy(static_cast<const char*>(digits), digitsEnd, end);
    *end++ = kLinkEnd.front();
    return static_cast<std::uint8_t>(end - units);
}

} // namespace

void HexChrChain(TextView source, Text& accumulator)
{
    const std::size_t links = (source.size() + 1) / 2;
    accumulator.reserve(accumulator.size() + links * (kHexLinkStart.size() + 2 + kLinkEnd.size()) +
                        kBlockRoom);
    for (std::size_t position = 0; position < source.size(); position += 2) {
        accumulator += kHexLinkStart;
        accumulator += source.substr(position, 2);
        accumulator += kLinkEnd;
    }
}

void TextChrChain(TextView source, Text& accumulator, const AnsiCodePage& codePage)
{
    // The links of the single-byte codes met so far, each made the first
    // time it is needed; a size of 0 marks one not made yet.
    std::array<std::uint8_t, 256> sizes{};
    std::array<std::array<char16_t, kLinkRoom>, 256> links;
    // Each link is written whole at a cursor into room made beforehand, a
    // fixed-size copy a character, then the room left over is given back.
    const std::size_t start = accumulator.size();
    accumulator.resize(start + source.size() * kLinkRoom);
    char16_t* out = accumulator.data() + start;
    for (char16_t character : source) {
        const std::int16_t code = codePage.Code(character);
        if (code < 0 || code > 255) {
            out += WriteTextLink(out, code);
            continue;
        }
        const auto index = static_cast<std::size_t>(code);
        if (sizes[index] == 0)
            sizes[index] = WriteTextLink(links[index].data(), code);
        std::copy_n(links[index].data(), kLinkRoom, out);
        out += sizes[index];
    }
    accumulator.resize(static_cast<std::size_t>(out - accumulator.data()));
}

Text ChainBlock(TextView heading, Text chain)
{
    const std::size_t lead = std::min(chain.size(), kLinkLead);
    Text start(heading);
    start += kCrLf;
    chain.replace(0, lead, start);
    return chain;
}

} // namespace quill

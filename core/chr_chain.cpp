/*
 * Appends Visual Basic Chr calls for hex digits or characters to the caller's text, each link
 * bringing its own leading " + ", so several chains can run on in one accumulator. ChainBlock sets
 * a heading above a chain and cuts the separator before its first link. Two plain text helpers
 * stand beside them.
 */
#include "chr_chain.h"

#include <charconv>

namespace quill
{

namespace
{

constexpr TextView kHexLinkStart = u" + Chr(&H";
constexpr TextView kTextLinkStart = u" + Chr(";
constexpr TextView kLinkEnd = u")";
constexpr std::size_t kLinkLead = 3; // the " + " before the first link

void AppendNumber(Text& out, int number)
{
    // A signed 16-bit code needs six characters at most, as in -32768.
    char digits[8];
    auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
    for (const char* c = digits; c != end; ++c)
        out += static_cast<char16_t>(*c);
}

} // namespace

void HexChrChain(TextView source, Text& accumulator)
{
    // Rounds up, since an odd last digit gets a link of its own: "4F5" gives " + Chr(&H4F) +
    // Chr(&H5)".
    const std::size_t links = (source.size() + 1) / 2;
    accumulator.reserve(accumulator.size() + links * (kHexLinkStart.size() + 2 + kLinkEnd.size()));
    for (std::size_t position = 0; position < source.size(); position += 2) {
        accumulator += kHexLinkStart;
        accumulator += source.substr(position, 2);
        accumulator += kLinkEnd;
    }
}

void TextChrChain(TextView source, Text& accumulator, const AnsiCodePage& codePage)
{
    // Most codes have two or three digits.
    accumulator.reserve(accumulator.size() +
                        source.size() * (kTextLinkStart.size() + 3 + kLinkEnd.size()));
    for (char16_t character : source) {
        accumulator += kTextLinkStart;
        AppendNumber(accumulator, codePage.Code(character));
        accumulator += kLinkEnd;
    }
}

Text RemoveAll(TextView text, TextView what)
{
    // An empty pattern would be found without moving from forward, and the loop would never end.
    if (what.empty())
        return Text(text);
    Text result;
    result.reserve(text.size());
    std::size_t from = 0;
    // Text that closes up after a removal is not searched again: taking "ab" out of "aabb" leaves
    // "ab".
    for (std::size_t found = text.find(what); found != TextView::npos;
         found = text.find(what, from)) {
        result += text.substr(from, found - from);
        from = found + what.size();
    }
    result += text.substr(from);
    return result;
}

Text ChainBlock(TextView heading, TextView chain)
{
    TextView links = chain.size() > kLinkLead ? chain.substr(kLinkLead) : TextView();
    Text block;
    block.reserve(heading.size() + kCrLf.size() + links.size());
    block += heading;
    block += kCrLf;
    block += links;
    return block;
}

Text CountBlock(TextView text)
{
    return JoinLines({u"Current Count:", DecimalText(static_cast<std::int64_t>(text.size())),
                      u"How: Len(Text1.Text)"});
}

} // namespace quill

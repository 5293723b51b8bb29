// The Chr chain builders, the tidy step and the blocks built from them.
#include "chr_chain.h"
#include "fuzz_input.h"

#include <algorithm>

using namespace quill;
using namespace quill::fuzz;

namespace
{

class FakeCodePage final : public AnsiCodePage
{
public:
    std::int16_t Code(char16_t c) const override
    {
        // Single bytes below 256, a double-byte code for some others, and 63.
        if (c < 256)
            return static_cast<std::int16_t>(c);
        if (c >= 0x3000 && c < 0x3100)
            return static_cast<std::int16_t>(0x8200 + (c & 0xFF) - 0x10000);
        return 63;
    }
    Text Decode(std::string_view) const override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);

    // Hex: ceil(n / 2) links of 12 units (11 for an odd last one) whose
    // pieces, read back by position, are the text again.
    Text hex = u"old";
    HexChrChain(text, hex);
    const std::size_t links = (text.size() + 1) / 2;
    Check(hex.size() == 3 + links * 12 - (text.size() % 2), "hex chain length");
    Text pieces;
    for (std::size_t at = 3; at < hex.size();) {
        Check(TextView(hex).substr(at, 9) == u" + Chr(&H", "hex link start");
        const std::size_t piece = std::min<std::size_t>(2, text.size() - pieces.size());
        pieces += hex.substr(at + 9, piece);
        Check(hex[at + 9 + piece] == u')', "hex link end");
        at += 10 + piece;
    }
    Check(pieces == text, "hex pieces give the text back");

    // Text: one link a character with its code.
    const FakeCodePage codePage;
    Text chain;
    TextChrChain(text, chain, codePage);
    Text expected;
    for (char16_t c : text)
        expected += u" + Chr(" + DecimalText(codePage.Code(c)) + u")";
    Check(chain == expected, "text chain links");

    // Tidy: a single left-to-right pass takes out exactly the occurrences it finds.
    const Text spaced = RemoveAll(RemoveAll(text, u" "), u"-");
    Check(spaced.size() == text.size() - static_cast<std::size_t>(std::count_if(
                                             text.begin(), text.end(),
                                             [](char16_t c) { return c == u' ' || c == u'-'; })),
          "every space and dash goes, nothing else");
    std::size_t pairs = 0;
    for (std::size_t at = spaced.find(kCrLf); at != Text::npos; at = spaced.find(kCrLf, at + 2))
        ++pairs;
    const Text tidied = RemoveAll(spaced, kCrLf);
    Check(tidied.size() == spaced.size() - 2 * pairs, "every CR LF pair found goes, nothing else");

    const Text block = ChainBlock(u"Hex To vb Code:", hex.substr(3));
    Check(block.starts_with(u"Hex To vb Code:\r\n"), "block heading");
    Check(block.size() == 17 + (hex.size() > 6 ? hex.size() - 6 : 0),
          "block drops the first link's lead");
    return 0;
}

// The Chr chain builders, the tidy step and the blocks built from them, each
// compared with a rebuild done here another way. Sources run past the
// 32,767 characters of the builders' signed 16-bit limit.
#include "core/codepages/code_page_table.h"
#include "core/vb/chr_chain.h"
#include "core/vb/count_block.h"
#include "core/vb/packet_tidy.h"
#include "fuzz_input.h"

#include <algorithm>

using namespace quill;
using namespace quill::fuzz;

namespace
{

// One pass from left to right, a character at a time: where what starts, it
// is skipped whole; what the skipping brings together is not looked at again.
Text RemovedOnePass(TextView text, TextView what)
{
    Text result;
    for (std::size_t at = 0; at < text.size();) {
        if (!what.empty() && text[at] == what.front() && text.substr(at, what.size()) == what) {
            at += what.size();
        } else {
            result += text[at];
            ++at;
        }
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);

    // Hex: ceil(n / 2) links whose pieces, read back by position, are the
    // text again.
    Text hex = u"old";
    HexChrChain(text, hex);
    Text expectedHex = u"old";
    for (std::size_t at = 0; at < text.size(); at += 2)
        expectedHex.append(u" + Chr(&H").append(TextView(text).substr(at, 2)).append(u")");
    Check(hex == expectedHex, "hex chain links");

    // Text: one link a character with its code.
    // A double-byte page, so links of one and of two bytes both come up.
    static const CodePageTable codePage(932);
    Text chain = u"old";
    TextChrChain(text, chain, codePage);
    Text expected = u"old";
    for (char16_t c : text)
        expected.append(u" + Chr(").append(DecimalText(codePage.Code(c))).append(u")");
    Check(chain == expected, "text chain links");

    // Tidy: the tool's three removals, and one of a fuzzed text.
    for (TextView what : {TextView(u" "), TextView(u"-"), kCrLf})
        Check(RemoveAll(text, what) == RemovedOnePass(text, what), "RemoveAll of a tidy piece");
    Text tidied = text;
    for (TextView what : kHexTidyRemovals)
        tidied = RemovedOnePass(tidied, what);
    Check(Tidy(text, kHexTidyRemovals) == tidied, "the hex tool's tidy steps, one after another");
    const std::vector<Text> f = Fields(text, 2);
    // A short piece keeps both searches linear.
    const Text what = f[1].substr(0, 16);
    Check(RemoveAll(f[0], what) == RemovedOnePass(f[0], what), "RemoveAll of any text");

    const Text block = ChainBlock(u"Hex To vb Code:", hex.substr(3));
    Check(block == u"Hex To vb Code:\r\n" + (hex.size() > 6 ? hex.substr(6) : Text()),
          "block drops the first link's lead");
    Check(CountBlock(text) == u"Current Count:\r\n" +
                                  DecimalText(static_cast<std::int64_t>(text.size())) +
                                  u"\r\nHow: Len(Text1.Text)",
          "count block");
    return 0;
}

#include "core/codepages/code_page_table.h"
#include "core/vb/chain_statements.h"
#include "core/vb/chr_chain.h"

#include <gtest/gtest.h>
#include <random>

namespace quill
{
namespace
{

std::vector<Text> Texts(const std::vector<TextView>& views)
{
    return {views.begin(), views.end()};
}

std::vector<Text> Split(TextView text, TextView separator)
{
    std::vector<Text> pieces;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(separator, at);
        pieces.emplace_back(text.substr(at, found - at));
        if (found == TextView::npos)
            return pieces;
        at = found + separator.size();
    }
}

// Statements read back as Visual Basic reads them: their physical lines, and
// the links the statements add to HData, in order. Anything out of form is a
// test failure.
struct ReadBack {
    std::vector<Text> links;
    std::vector<std::size_t> linesPerStatement;
    std::vector<Text> lines;
    // Per line: whether it ends in a continuation, and its links.
    std::vector<bool> broken;
    std::vector<std::vector<Text>> lineLinks;
};

ReadBack Read(TextView statements)
{
    ReadBack back;
    EXPECT_TRUE(statements.ends_with(u"\r\n"));
    std::vector<Text> lines = Split(statements.substr(0, statements.size() - 2), u"\r\n");
    bool open = false;
    for (const Text& line : lines) {
        EXPECT_EQ(line.find_first_of(u"\r\n"), Text::npos);
        TextView rest = line;
        if (!open) {
            const TextView start =
                back.linesPerStatement.empty() ? u"HData = " : u"HData = HData + ";
            EXPECT_TRUE(rest.starts_with(start)) << ::testing::PrintToString(line);
            rest.remove_prefix(std::min(rest.size(), start.size()));
            back.linesPerStatement.push_back(0);
        } else {
            EXPECT_TRUE(rest.starts_with(u"    ")) << ::testing::PrintToString(line);
            rest.remove_prefix(std::min<std::size_t>(rest.size(), 4));
        }
        ++back.linesPerStatement.back();
        open = rest.ends_with(u" + _");
        if (open)
            rest.remove_suffix(4);
        back.lines.push_back(line);
        back.broken.push_back(open);
        back.lineLinks.push_back(Split(rest, u" + "));
        for (const Text& link : back.lineLinks.back())
            back.links.push_back(link);
    }
    EXPECT_FALSE(open) << "the last line is continued";
    return back;
}

std::size_t AnsiBytes(TextView text, const AnsiCodePage& codePage)
{
    std::size_t bytes = 0;
    for (char16_t unit : text) {
        const int code = codePage.Code(unit);
        bytes += code >= 0 && code <= 255 ? 1 : 2;
    }
    return bytes;
}

// The limits hold, the links come back in order, and no line and no
// statement could have taken one more link: so no fewer statements would do.
ReadBack CheckStatements(TextView block, const std::vector<Text>& links, const AnsiCodePage& page)
{
    const std::optional<Text> statements = ChainStatements(block, page);
    EXPECT_TRUE(statements.has_value());
    if (!statements)
        return {};
    const ReadBack back = Read(*statements);
    EXPECT_EQ(back.links, links);
    for (std::size_t lines : back.linesPerStatement)
        EXPECT_LE(lines, kVbContinuations + 1);
    for (std::size_t i = 0; i < back.lines.size(); ++i) {
        const std::size_t bytes = AnsiBytes(back.lines[i], page);
        EXPECT_LE(bytes, kVbLineBytes) << "line " << i;
        if (i + 1 == back.lines.size())
            continue;
        // The next line's first link did not fit on this one: with room for
        // a break, unless it is the chain's last link.
        const std::size_t more = 3 + AnsiBytes(back.lineLinks[i + 1].front(), page);
        const bool chainEnds = i + 2 == back.lines.size() && back.lineLinks[i + 1].size() == 1;
        if (back.broken[i]) {
            EXPECT_GT(bytes - 4 + more + (chainEnds ? 0 : 4), kVbLineBytes) << "line " << i;
        } else {
            EXPECT_GT(bytes + more, kVbLineBytes) << "line " << i;
        }
    }
    for (std::size_t s = 0; s + 1 < back.linesPerStatement.size(); ++s)
        EXPECT_EQ(back.linesPerStatement[s], kVbContinuations + 1) << "statement " << s;
    return back;
}

std::vector<Text> HexLinks(TextView hex)
{
    std::vector<Text> links;
    for (std::size_t at = 0; at < hex.size(); at += 2)
        links.push_back(u"Chr(&H" + Text(hex.substr(at, 2)) + u")");
    return links;
}

Text HexBlock(TextView hex)
{
    Text chain;
    HexChrChain(hex, chain);
    return ChainBlock(u"Hex To vb Code:", chain);
}

Text RandomHex(std::size_t bytes, unsigned seed)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::mt19937 random(seed);
    Text hex;
    for (std::size_t i = 0; i < 2 * bytes; ++i)
        hex += kDigits[random() % 16];
    return hex;
}

TEST(ChainBlockLinks, TakesOnlyAChainBlock)
{
    struct Case {
        Text block;
        std::optional<std::vector<Text>> links;
    };
    const Case cases[] = {
        {u"Hex To vb Code:\r\nChr(&H00) + Chr(&H0C)",
         std::vector<Text>{u"Chr(&H00)", u"Chr(&H0C)"}},
        {u"Hex To vb Code:\r\nChr(&HAB) + Chr(&HC)", std::vector<Text>{u"Chr(&HAB)", u"Chr(&HC)"}},
        {u"Hex To vb Code:\r\nChr(&HA)", std::vector<Text>{u"Chr(&HA)"}},
        // Pieces are taken as the window copies them, hexadecimal or not.
        {u"Hex To vb Code:\r\nChr(&HGZ) + Chr(&H))", std::vector<Text>{u"Chr(&HGZ)", u"Chr(&H))"}},
        {u"Text To vb Code:\r\nChr(33) + Chr(-32096) + Chr(0)",
         std::vector<Text>{u"Chr(33)", u"Chr(-32096)", u"Chr(0)"}},
        {u"Hex To vb Code:\r\n", std::nullopt},
        {u"Hex To vb Code:", std::nullopt},
        {u"Hex To vb Code:\r\nChr(&H00)\r\n", std::nullopt},
        {u"Hex To vb Code:\r\nChr(&H00)\r\nmore", std::nullopt},
        {u"Hex To vb Code:\r\nChr(&H00) + ", std::nullopt},
        {u"Hex To vb Code:\r\nChr(&H00)+Chr(&H01)", std::nullopt},
        {u"Hex To vb Code:\r\nChr(&H0) + Chr(&H01)", std::nullopt},
        {u"Hex To vb Code:\r\nChr(65)", std::nullopt},
        {u"Text To vb Code:\r\nChr(&H41)", std::nullopt},
        {u"Text To vb Code:\r\nChr(65) + x", std::nullopt},
        {u"Text To vb Code:\r\nChr() + Chr(65)", std::nullopt},
        {u"Text To vb Code:\r\nChr(123456)", std::nullopt},
        {u"Text To vb Code: \r\nChr(65)", std::nullopt},
        {u"hex to vb code:\r\nChr(&H41)", std::nullopt},
        {u"Current Count:\r\n5\r\nHow: Len(Text1.Text)", std::nullopt},
        {u"\r\nHex To vb Code:\r\nChr(&H41)", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto links = ChainBlockLinks(c.block);
        ASSERT_EQ(links.has_value(), c.links.has_value()) << ::testing::PrintToString(c.block);
        if (links) {
            EXPECT_EQ(Texts(*links), *c.links) << ::testing::PrintToString(c.block);
        }
        EXPECT_EQ(ChainStatements(c.block, CodePageTable(1252)).has_value(), c.links.has_value())
            << ::testing::PrintToString(c.block);
        EXPECT_EQ(IsChainBlock(c.block), c.links.has_value()) << ::testing::PrintToString(c.block);
    }
}

TEST(ChainStatements, ShortChainsAreOneLine)
{
    const CodePageTable page(1252);
    struct Case {
        Text block;
        Text statements;
    };
    const Case cases[] = {
        {u"Hex To vb Code:\r\nChr(&H41)", u"HData = Chr(&H41)\r\n"},
        {u"Hex To vb Code:\r\nChr(&H00) + Chr(&H0C) + Chr(&HA)",
         u"HData = Chr(&H00) + Chr(&H0C) + Chr(&HA)\r\n"},
        {u"Text To vb Code:\r\nChr(33) + Chr(192) + Chr(-32096)",
         u"HData = Chr(33) + Chr(192) + Chr(-32096)\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChainStatements(c.block, page), c.statements);
}

// Text links of 6 to 10 bytes, chosen so that the first line, "HData = "
// and the links, holds exactly as many bytes as the fill asks for.
std::vector<Text> TextLinksFilling(std::size_t lineBytes)
{
    std::vector<Text> links;
    std::size_t bytes = 8; // "HData = "
    while (bytes < lineBytes) {
        const std::size_t join = links.empty() ? 0 : 3;
        const std::size_t left = lineBytes - bytes - join;
        // What is left after a link must be nothing or fit more links of
        // 6 to 10 bytes, each with its join.
        std::size_t length = left;
        for (std::size_t tried = 10; left > 10 && tried >= 6; --tried) {
            const std::size_t rest = left - tried;
            if ((rest >= 9 && rest <= 13) || rest >= 18) {
                length = tried;
                break;
            }
        }
        EXPECT_TRUE(length >= 6 && length <= 10) << left;
        links.push_back(u"Chr(" + Text(length - 5, u'1') + u")");
        bytes += join + length;
    }
    return links;
}

Text TextBlock(const std::vector<Text>& links)
{
    Text block = u"Text To vb Code:\r\n";
    for (std::size_t i = 0; i < links.size(); ++i)
        block += (i ? u" + " : u"") + links[i];
    return block;
}

TEST(ChainStatements, LinesFillUpToTheLimitExactly)
{
    const CodePageTable page(1252);
    struct Case {
        std::size_t fill;      // bytes of the links on one line with "HData = "
        std::size_t moreLinks; // links added after those
        std::size_t lines;
    };
    const Case cases[] = {
        {1023, 0, 1}, // exactly a line
        {1023, 1, 2}, // one link more breaks it
        {1019, 1, 2}, // room for the break, not for a link with it
        {1016, 0, 1}, {1022, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<Text> links = TextLinksFilling(c.fill);
        for (std::size_t i = 0; i < c.moreLinks; ++i)
            links.push_back(u"Chr(65)");
        const ReadBack back = CheckStatements(TextBlock(links), links, page);
        EXPECT_EQ(back.lines.size(), c.lines) << c.fill << " + " << c.moreLinks;
        if (c.moreLinks == 0 && !back.lines.empty()) {
            EXPECT_EQ(back.lines.front().size(), c.fill);
        }
    }
}

TEST(ChainStatements, ThreeThousandRandomBytesMakeTwoStatements)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        const Text hex = RandomHex(3000, seed);
        const ReadBack back = CheckStatements(HexBlock(hex), HexLinks(hex), CodePageTable(1252));
        EXPECT_EQ(back.links.size(), 3000u);
        EXPECT_EQ(back.linesPerStatement.size(), 2u);
    }
}

TEST(ChainStatements, KeepTheLimitsForEveryChain)
{
    struct Case {
        const char* name;
        int codePage;
        Text block;
        std::vector<Text> links;
    };
    std::vector<Case> cases;
    for (std::size_t bytes : {1u, 84u, 85u, 2101u, 2102u, 16384u}) {
        const Text hex = RandomHex(bytes, static_cast<unsigned>(bytes));
        cases.push_back({"hex", 1252, HexBlock(hex), HexLinks(hex)});
    }
    // An odd number of digits: the last link holds one.
    cases.push_back({"odd hex", 1252, HexBlock(u"ABC"), {u"Chr(&HAB)", u"Chr(&HC)"}});
    // Pieces of double-byte characters take two bytes a unit in code page 932.
    const Text kana(3000, u'\u3042');
    cases.push_back({"double-byte pieces", 932, HexBlock(kana), HexLinks(kana)});
    // The longest text chain, with links of every length.
    Text text;
    for (std::size_t i = 0; i < 32767; ++i)
        text += static_cast<char16_t>(i % 3 == 0 ? u'\u3042' : u'!' + i % 90);
    Text chain;
    TextChrChain(text, chain, CodePageTable(932));
    const Text textBlock = ChainBlock(u"Text To vb Code:", chain);
    cases.push_back({"text", 932, textBlock, Texts(*ChainBlockLinks(textBlock))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadBack back = CheckStatements(c.block, c.links, CodePageTable(c.codePage));
        EXPECT_EQ(back.links.size(), c.links.size());
    }
}

TEST(ChainStatements, CountBytesInTheCodePage)
{
    const Text kana(600, u'\u3042');
    const Text block = HexBlock(kana);
    const ReadBack ansi = CheckStatements(block, HexLinks(kana), CodePageTable(1252));
    const ReadBack doubleByte = CheckStatements(block, HexLinks(kana), CodePageTable(932));
    EXPECT_LT(ansi.lines.size(), doubleByte.lines.size());
}

} // namespace
} // namespace quill

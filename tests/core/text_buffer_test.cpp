#include "core/text/line_breaks.h"
#include "core/text/text_buffer.h"
#include "tests/line_break_cases.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace quill
{
namespace
{

// Line starts found by reading the whole text from the beginning.
std::vector<std::size_t> StartsFromScratch(TextView text)
{
    // Even an empty text has one line, and a break at the very end opens an empty last one: ab\r\n
    // gives 0 and 4.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF is one break, so i steps onto the LF before a start is pushed. In a\r\nb, i goes
        // from 1 to 2 and the starts are 0 and 3; without the step, 2 would be a start too.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        if (text[i] == u'\r' || text[i] == u'\n')
            starts.push_back(i + 1);
    }
    return starts;
}

std::vector<std::size_t> Starts(const TextBuffer& buffer)
{
    std::vector<std::size_t> starts;
    for (std::size_t line = 0; line < buffer.lineCount(); ++line)
        starts.push_back(buffer.lineStart(line));
    return starts;
}

TEST(TextBuffer, EditsKeepTheLineIndexOfTheWholeText)
{
    // Views of the literals: GCC 12 at -O3 takes an array of strings here for
    // one that may be used uninitialized.
    struct Edit {
        std::size_t position;
        std::size_t count;
        TextView replacement;
    };
    struct Case {
        const char* name;
        TextView start;
        Edit edit;
        TextView expected;
    };
    // Several edits touch a pair at its edge, where a start that was right before has to go. The
    // text a\r has starts 0 and 2; once \nb goes in at 2, the starts are 0 and 3.
    const Case cases[] = {
        {"append to empty", u"", {0, 0, u"a\r\nb"}, u"a\r\nb"},
        {"LF completes a CR before it", u"a\r", {2, 0, u"\nb"}, u"a\r\nb"},
        {"CR inserted before an LF", u"a\nb", {1, 0, u"\r"}, u"a\r\nb"},
        {"insert between CR and LF", u"a\r\nb", {2, 0, u"x"}, u"a\rx\nb"},
        {"remove the CR of a pair", u"a\r\nb", {1, 1, u""}, u"a\nb"},
        {"remove the LF of a pair", u"a\r\nb", {2, 1, u""}, u"a\rb"},
        {"remove a whole line", u"a\r\nb\r\nc", {3, 3, u""}, u"a\r\nc"},
        {"lone breaks of every kind", u"", {0, 0, u"\n\r\r\n\n\r"}, u"\n\r\r\n\n\r"},
        {"break at the end", u"ab", {2, 0, u"\r\n"}, u"ab\r\n"},
        {"replace across lines", u"a\r\nb\r\nc\r\nd", {2, 5, u"X\rY"}, u"a\rX\rY\r\nd"},
        {"clear", u"a\r\nb", {0, 4, u""}, u""},
        {"line separator is no break", u"", {0, 0, u"a\u2028b\u2029c"}, u"a\u2028b\u2029c"},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        buffer.assign(c.start);
        buffer.replace(c.edit.position, c.edit.count, c.edit.replacement);
        EXPECT_EQ(buffer.text(), c.expected) << c.name;
        EXPECT_EQ(Starts(buffer), StartsFromScratch(c.expected)) << c.name;
    }
}

TEST(TextBuffer, RandomEditsAgreeWithAFreshIndex)
{
    std::mt19937 random(7);
    const char16_t units[] = {u'a', u'\r', u'\n', u'b', u'\r', u'\n'};
    TextBuffer buffer;
    for (int round = 0; round < 3000; ++round) {
        const std::size_t position = random() % (buffer.size() + 1);
        // Not clamped to what is left: at the end of the text, replace may still be asked to
        // remove up to three units.
        const std::size_t count = random() % 4;
        Text replacement;
        for (std::size_t i = random() % 4; i > 0; --i)
            replacement += units[random() % std::size(units)];
        buffer.replace(position, count, replacement);
        ASSERT_EQ(Starts(buffer), StartsFromScratch(buffer.text())) << "round " << round;
    }
}

// An insert of megabytes is read for its line breaks in pieces: every kind
// of break, at every place a piece may be cut, is found as a plain reading
// finds it, by a replace, an append taking the block and an append after a
// lone CR.
TEST(TextBuffer, LargeInsertsFindEveryLineBreak)
{
    const TextView pattern = u"a\r\n\r\n\n\r";
    const std::size_t units = (std::size_t{4} << 20) + 64;
    for (std::size_t shift = 0; shift < pattern.size(); ++shift) {
        Text block(shift, u'x');
        while (block.size() < units)
            block += pattern;
        for (const TextView start : {TextView(u""), TextView(u"one\r")}) {
            TextBuffer copied;
            copied.assign(start);
            copied.replace(copied.size(), 0, block);
            const Text expected = Text(start) + block;
            EXPECT_EQ(Starts(copied), StartsFromScratch(expected)) << "shift " << shift;
            TextBuffer taken;
            taken.assign(start);
            Text more = block;
            more.reserve(expected.size());
            ASSERT_TRUE(taken.appendTaking(u"", std::move(more)));
            EXPECT_EQ(Starts(taken), StartsFromScratch(expected)) << "shift " << shift;
        }
    }
}

// Typing runs in one place, jumps, reads of the whole text, of stretches and
// of lines in between: the text, every start and every query agree with a
// plain string edited the same way.
TEST(TextBuffer, EditsAndReadsAnywhereAgreeWithAPlainString)
{
    std::mt19937 random(11);
    const char16_t units[] = {u'a', u'b', u'\r', u'\n', u'x'};
    TextBuffer buffer;
    Text plain;
    std::size_t place = 0;
    for (int round = 0; round < 20000; ++round) {
        if (random() % 16 == 0)
            place = random() % (plain.size() + 1);
        place = std::min(place, plain.size());
        const std::size_t count =
            random() % 3 == 0 ? std::min<std::size_t>(random() % 3, plain.size() - place) : 0;
        Text replacement;
        for (std::size_t i = random() % 3; i > 0; --i)
            replacement += units[random() % std::size(units)];
        buffer.replace(place, count, replacement);
        plain.replace(place, count, replacement);
        place += replacement.size();
        // Six values in eight read nothing here, so several edits can follow one another before a
        // read.
        switch (random() % 8) {
        case 0:
            ASSERT_EQ(buffer.text(), plain) << "round " << round;
            break;
        case 1: {
            const std::size_t from = random() % (plain.size() + 1);
            ASSERT_EQ(buffer.view(from, 7), TextView(plain).substr(from, 7)) << "round " << round;
            break;
        }
        default:
            break;
        }
        if (round % 97 == 0) {
            const auto starts = StartsFromScratch(plain);
            ASSERT_EQ(Starts(buffer), starts) << "round " << round;
            for (std::size_t at = 0; at <= plain.size(); at += 1 + random() % 5) {
                const auto line = static_cast<std::size_t>(
                    std::upper_bound(starts.begin(), starts.end(), at) - starts.begin() - 1);
                ASSERT_EQ(buffer.lineOf(at), line) << "round " << round << " at " << at;
            }
        }
    }
    EXPECT_EQ(buffer.text(), plain);
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(buffer.at(i), plain[i]);
}

// A text of size units with room for capacity, its own memory.
Text WithCapacity(TextView text, std::size_t capacity)
{
    Text made;
    made.reserve(capacity);
    made += text;
    return made;
}

TEST(TextBuffer, AppendTakingUsesTheBlocksMemoryWhenItHasRoom)
{
    struct Case {
        const char* name;
        TextView start;
        std::size_t gapAt; // where an edit leaves the gap before the append
        TextView lead;
        TextView more;
        std::size_t room; // capacity of more beyond its own units
        bool taken;
    };
    const Case cases[] = {
        {"empty buffer", u"", 0, u"\r\n\r\n", u"block", 4, true},
        {"gap in the middle", u"one\r\ntwo\rthree", 5, u"\r\n\r\n", u"A\nB", 40, true},
        {"gap at the start", u"one\ntwo", 0, u"\r\n", u"\nx\r", 40, true},
        {"LF of the lead ends a CR of the text", u"a\r", 2, u"\n", u"b", 8, true},
        {"block starts with the LF of a CR", u"a\r", 2, u"", u"\nb", 8, true},
        {"no lead", u"abc", 1, u"", u"\r\r", 16, true},
        // Long enough that the capacity asked for is the capacity made.
        {"room one unit short", u"abcdefghij\r\nklmnopqrst", 3, u"\r\n\r\n", u"xyz", 25, false},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        buffer.assign(c.start);
        // An edit that changes nothing but leaves the gap where asked.
        buffer.replace(c.gapAt, 0, u"");
        buffer.replace(c.gapAt, 0, u"-");
        buffer.replace(c.gapAt, 1, u"");
        Text more = WithCapacity(c.more, c.more.size() + c.room);
        const char16_t* memory = more.data();
        const bool taken = buffer.appendTaking(c.lead, std::move(more));
        EXPECT_EQ(taken, c.taken) << c.name;
        const Text expected = taken ? Text(c.start) + Text(c.lead) + Text(c.more) : Text(c.start);
        EXPECT_EQ(buffer.text(), expected) << c.name;
        EXPECT_EQ(Starts(buffer), StartsFromScratch(expected)) << c.name;
        if (taken)
            EXPECT_EQ(buffer.view(0, 1).data(), memory) << c.name << ": the block was copied";
        else
            EXPECT_EQ(more, c.more) << c.name << ": a block without room is left as it was";
        // Edits go on as in any buffer.
        buffer.replace(1, 0, u"\n");
        buffer.append(u"\r\nend");
        Text edited = expected;
        edited.insert(std::min<std::size_t>(1, edited.size()), u"\n");
        edited += u"\r\nend";
        EXPECT_EQ(buffer.text(), edited) << c.name;
        EXPECT_EQ(Starts(buffer), StartsFromScratch(edited)) << c.name;
    }
}

TEST(TextBuffer, TakeEndGivesTheEndInTheBuffersOwnMemory)
{
    struct Case {
        const char* name;
        TextView start;
        std::size_t at;
    };
    const Case cases[] = {
        {"the whole text", u"a\r\nb", 0},    {"between CR and LF", u"a\r\nb", 2},
        {"after a lone CR", u"a\r\rb\n", 2}, {"nothing", u"a\nb", 3},
        {"past the end", u"a\nb", 9},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        buffer.assign(c.start);
        buffer.text(); // the gap closed, the text at the start of the memory
        const char16_t* memory = buffer.view(0, 1).data();
        const Text end = buffer.takeEnd(c.at);
        const std::size_t at = std::min(c.at, c.start.size());
        EXPECT_EQ(end, c.start.substr(at)) << c.name;
        EXPECT_EQ(buffer.text(), c.start.substr(0, at)) << c.name;
        EXPECT_EQ(Starts(buffer), StartsFromScratch(c.start.substr(0, at))) << c.name;
        EXPECT_EQ(end.data(), memory) << c.name << ": the end was copied";
    }
}

TEST(TextBuffer, LinesAndPositions)
{
    TextBuffer buffer;
    buffer.assign(u"ab\r\ncd\nef\r\r\n");
    // Has to hold before the loop, which indexes two arrays of five by line.
    ASSERT_EQ(buffer.lineCount(), 5u);
    const std::size_t ends[] = {2, 6, 9, 10, 12};
    const std::size_t nexts[] = {4, 7, 10, 12, 12};
    for (std::size_t line = 0; line < buffer.lineCount(); ++line) {
        EXPECT_EQ(buffer.lineEnd(line), ends[line]) << line;
        EXPECT_EQ(buffer.lineNext(line), nexts[line]) << line;
    }
    EXPECT_EQ(buffer.lineOf(0), 0u);
    EXPECT_EQ(buffer.lineOf(3), 0u); // between CR and LF
    EXPECT_EQ(buffer.lineOf(4), 1u);
    EXPECT_EQ(buffer.lineOf(12), 4u);
}

TEST(LineBreaks, IncomingBreaksBecomeCrLfAndOutgoingLf)
{
    for (const line_break_cases::Case& c : line_break_cases::kCases) {
        EXPECT_EQ(WithCrLfLineBreaks(c.in), c.crLf) << c.name;
        EXPECT_EQ(WithLfLineBreaks(c.in), c.lf) << c.name;
        Text made;
        EXPECT_EQ(WithCrLfLineBreaks(c.in, made), c.crLf) << c.name;
    }
}

// Each incoming line break made CR LF, reading one unit at a time.
Text CrLfUnitByUnit(TextView text)
{
    Text out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the LF that follows makes the pair
        if (text[i] == u'\r' || text[i] == u'\n' || text[i] == u'\u2029')
            out += kCrLf;
        else
            out += text[i];
    }
    return out;
}

// A long text is read in blocks: a break that is not CR LF is found
// wherever it stands, at a block's edge too, and a text of CR LF breaks
// alone is given back as it is, not copied.
TEST(LineBreaks, ALongTextIsCopiedOnlyWhenABreakChanges)
{
    Text crLf;
    while (crLf.size() < 1000)
        crLf += u"abc\r\n";
    Text made;
    EXPECT_EQ(WithCrLfLineBreaks(crLf, made).data(), crLf.data());
    const TextView breaks[] = {u"\n", u"\r", u"\u2029", u"\r\r", u"\n\n"};
    for (std::size_t at : {0, 1, 62, 63, 64, 65, 127, 128, 500, 998, 999, 1000}) {
        for (TextView lone : breaks) {
            Text text = crLf;
            // Between the units of a pair, a lone CR or LF splits it in two.
            text.insert(at, lone);
            Text out;
            const TextView converted = WithCrLfLineBreaks(text, out);
            EXPECT_EQ(converted, CrLfUnitByUnit(text)) << at;
            EXPECT_EQ(WithCrLfLineBreaks(text), CrLfUnitByUnit(text)) << at;
            EXPECT_EQ(converted.data(), out.data()) << at;
        }
    }
}

// A paste of megabytes is read in pieces: one break that is not CR LF, by
// itself anywhere near where a piece may end, is found.
TEST(LineBreaks, AHugeTextWithOneLoneBreakIsConverted)
{
    Text crLf;
    while (crLf.size() < (std::size_t{9} << 20))
        crLf += u"abc\r\n";
    Text made;
    EXPECT_EQ(WithCrLfLineBreaks(crLf, made).data(), crLf.data());
    for (const std::size_t edge :
         {std::size_t{1} << 20, std::size_t{1} << 21, std::size_t{1} << 22, std::size_t{1} << 23})
        for (std::size_t at = edge - 3; at <= edge + 3; ++at) {
            // A letter becomes a paragraph separator; a CR or an LF becomes a
            // letter, which leaves the other unit of its pair alone.
            Text text = crLf;
            text[at] = text[at] == u'\r' || text[at] == u'\n' ? u'x' : u'\u2029';
            const TextView converted = WithCrLfLineBreaks(text, made);
            EXPECT_EQ(converted.size(), text.size() + 1) << at;
            EXPECT_EQ(converted.data(), made.data()) << at;
        }
}

} // namespace
} // namespace quill

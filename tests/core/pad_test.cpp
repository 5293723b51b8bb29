#include "core/text/pad.h"

#include <gtest/gtest.h>
#include <vector>

namespace quill
{
namespace
{

TEST(PadModel, AppendBlockAddsABlankLineThenTheBlock)
{
    struct Case {
        const char* name;
        std::vector<Text> blocks;
        Text expected;
    };
    const Case cases[] = {
        {"empty pad", {u"A"}, u"\r\n\r\nA"},
        {"two blocks", {u"A\r\nB", u"C"}, u"\r\n\r\nA\r\nB\r\n\r\nC"},
        {"empty block", {u""}, u"\r\n\r\n"},
        {"block ending in breaks", {u"A\r\n", u"B"}, u"\r\n\r\nA\r\n\r\n\r\nB"},
    };
    for (const Case& c : cases) {
        PadModel pad;
        for (const Text& block : c.blocks)
            pad.AppendBlock(block);
        EXPECT_EQ(pad.text(), c.expected) << c.name;
        EXPECT_EQ(pad.caret(), c.expected.size()) << c.name;
    }
}

// The address sanitizer stops the program at an allocation it cannot make
// instead of throwing std::bad_alloc.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocationsThrow = false;
#elif defined(__has_feature)
constexpr bool kAllocationsThrow = !__has_feature(address_sanitizer);
#else
constexpr bool kAllocationsThrow = true;
#endif

TEST(PadModel, AppendBlockThatMemoryCannotHoldChangesNothing)
{
    if (!kAllocationsThrow)
        GTEST_SKIP() << "allocation failures abort under the address sanitizer";
    PadModel pad;
    pad.AppendBlock(u"kept");
    // A block of 2^60 units, of which the append reads nothing before it has
    // made room for all of them, and no memory has room for that.
    const char16_t unit = u'x';
    const TextView huge(&unit, std::size_t{1} << 60);
    EXPECT_THROW(pad.AppendBlock(huge), std::bad_alloc);
    EXPECT_EQ(pad.text(), u"\r\n\r\nkept");
    EXPECT_EQ(pad.caret(), pad.size());
    // The append left no entry of its own: one undo takes out the block before.
    pad.undo();
    EXPECT_EQ(pad.text(), u"");
}

TEST(PadModel, ClearEmptiesTextAndKeepsColours)
{
    PadModel pad;
    pad.setTextColour(kWhite);
    pad.setBackgroundColour(kBlack);
    pad.AppendBlock(u"block");
    pad.clear();
    EXPECT_EQ(pad.text(), u"");
    EXPECT_EQ(pad.caret(), 0u);
    EXPECT_EQ(pad.textColour(), kWhite);
    EXPECT_EQ(pad.backgroundColour(), kBlack);
}

// Records what the pad tells its view.
struct Recorder final : TextListener {
    void textChanged(const TextChange& change) override { changes.push_back(change); }
    void selectionChanged() override {}
    void caretRevealed() override { ++reveals; }
    std::vector<TextChange> changes;
    int reveals = 0;
};

TEST(PadModel, UndoTakesBackOneAppendOrOneClearAtATime)
{
    struct Case {
        const char* name;
        const char* script; // a: append "B<n>", c: Clear, t: type "x" at 2, u: undo, r: redo
        Text expected;
    };
    const Case cases[] = {
        {"undo an append", "aau", u"\r\n\r\nB0"},
        {"undo a clear", "aacu", u"\r\n\r\nB0\r\n\r\nB1"},
        {"undo clear and append", "acuu", u""},
        {"redo a clear", "acur", u""},
        {"undo typing, then the append", "atu", u"\r\n\r\nB0"},
        {"undo typing and append", "atuu", u""},
        {"redo an undone append", "aaur", u"\r\n\r\nB0\r\n\r\nB1"},
        {"an append after undo drops redo", "aauar", u"\r\n\r\nB0\r\n\r\nB2"},
        {"clear an empty pad", "cu", u""},
    };
    for (const Case& c : cases) {
        PadModel pad;
        int blocks = 0;
        for (const char* op = c.script; *op; ++op) {
            switch (*op) {
            case 'a': {
                // Built in place: GCC 12 at -O3 warns of an overlapping copy in
                // u"B" + text.
                Text block = u"B";
                block += DecimalText(blocks++);
                pad.AppendBlock(block);
                break;
            }
            case 'c':
                pad.clear();
                break;
            case 't':
                pad.setCaret(2);
                pad.replace(2, 0, u"x", EditKind::Typing);
                break;
            case 'u':
                pad.undo();
                break;
            case 'r':
                pad.redo();
                break;
            }
        }
        EXPECT_EQ(pad.text(), c.expected) << c.name;
    }
}

TEST(PadModel, AppendAndClearPutTheCaretAtTheEndAndRevealIt)
{
    PadModel pad;
    Recorder view;
    pad.addListener(&view);
    pad.AppendBlock(u"abcdef");
    pad.setSelection(3, 6);
    pad.AppendBlock(u"g");
    EXPECT_FALSE(pad.hasSelection());
    EXPECT_EQ(pad.caret(), pad.size());
    EXPECT_EQ(view.reveals, 2);
    ASSERT_EQ(view.changes.size(), 2u);
    // The append is one change at the end, whatever the pad holds.
    EXPECT_EQ(view.changes[1].position, 10u);
    EXPECT_EQ(view.changes[1].removed, 0u);
    EXPECT_EQ(view.changes[1].inserted, 5u);

    // The user's own typing stays where the user types.
    pad.setCaret(6);
    pad.replace(6, 0, u"X", EditKind::Typing);
    pad.replace(7, 0, u"Y", EditKind::Typing);
    EXPECT_EQ(pad.text(), u"\r\n\r\nabXYcdef\r\n\r\ng");
    EXPECT_EQ(pad.caret(), 8u);
    EXPECT_EQ(view.reveals, 2);

    pad.clear();
    EXPECT_EQ(pad.caret(), 0u);
    EXPECT_EQ(view.reveals, 3);
}

TEST(PadModel, StartsInTheSystemColours)
{
    PadModel pad;
    EXPECT_EQ(pad.textColour(), kSystemWindowText);
    EXPECT_EQ(pad.backgroundColour(), kSystemWindowBackground);
}

} // namespace
} // namespace quill

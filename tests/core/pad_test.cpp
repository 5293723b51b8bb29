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
    // Neither colour is the one a new pad starts with, so a clear that reset them would show.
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
    // Keeps a copy of each change in order, so the test can look at positions and lengths after
    // the calls.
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
                // The number goes up with each append and undo does not take it back. In "aauar"
                // the last append is therefore B2, and a redo that wrongly brought back B1 would
                // be noticed.
                block += DecimalText(blocks++);
                pad.AppendBlock(block);
                break;
            }
            case 'c':
                pad.clear();
                break;
            case 't':
                // Offset 2 lies between the two leading CR LF pairs, so the typed character splits
                // neither. The script types only after an append, when that offset exists.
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
    // Leaves a selection standing, so the next append has to drop it and not replace the selected
    // text.
    pad.setSelection(3, 6);
    pad.AppendBlock(u"g");
    EXPECT_FALSE(pad.hasSelection());
    EXPECT_EQ(pad.caret(), pad.size());
    EXPECT_EQ(view.reveals, 2);
    ASSERT_EQ(view.changes.size(), 2u);
    // The append is one change at the end, whatever the pad holds.
    EXPECT_EQ(view.changes[1].position, 10u);
    // The first append left 4 + 6 = 10 characters, so the second starts at 10. It inserts four
    // characters of line breaks and the "g", 5 in all, and removes none.
    EXPECT_EQ(view.changes[1].removed, 0u);
    EXPECT_EQ(view.changes[1].inserted, 5u);

    // The user's own typing stays where the user types.
    pad.setCaret(6);
    // Offset 6 is four characters of breaks plus "ab". X goes in at 6 and Y at 7, which leaves the
    // caret at 8.
    pad.replace(6, 0, u"X", EditKind::Typing);
    pad.replace(7, 0, u"Y", EditKind::Typing);
    EXPECT_EQ(pad.text(), u"\r\n\r\nabXYcdef\r\n\r\ng");
    EXPECT_EQ(pad.caret(), 8u);
    EXPECT_EQ(view.reveals, 2);

    pad.clear();
    EXPECT_EQ(pad.caret(), 0u);
    EXPECT_EQ(view.reveals, 3);
}

// A block made as the coding tools make theirs: with room for the pad's
// text in its memory.
Text RoomyBlock(TextView block, std::size_t padUnits)
{
    Text made;
    made.reserve(block.size() + BlockRoom(padUnits, block.size()));
    made += block;
    return made;
}

// What a pad shows after each step, for comparing two pads step by step.
struct Seen {
    Text text;
    std::size_t anchor;
    std::size_t caret;
    bool canUndo;
    bool canRedo;
    bool operator==(const Seen&) const = default;
};

Seen SeenIn(const PadModel& pad)
{
    return {pad.text(), pad.anchor(), pad.caret(), pad.canUndo(), pad.canRedo()};
}

// A block moved in, with room or without, gives the pad what the same block
// given as a view gives it, append after append, and undo and redo take it
// back and put it in again as one step; the caret goes to the end each time.
TEST(PadModel, ABlockMovedInIsAppendedAsABlockSeen)
{
    // Large blocks too, which undo and redo take out and put back whole.
    const Text large(std::size_t{1} << 17, u'L');
    struct Case {
        const char* name;
        const char* script; // a: append, s: select 1 to 3, t: type at 1, u: undo, r: redo
        std::vector<TextView> blocks;
        bool room;
    };
    const Case cases[] = {
        {"on an empty pad", "aururu", {u"A\r\nB"}, true},
        {"without room", "aururu", {u"A\r\nB"}, false},
        {"after typing and a selection", "tsaurt", {u"x\ry"}, true},
        {"two blocks", "aauuurr", {u"one", u"two\n"}, true},
        {"an empty block", "au", {u""}, true},
        {"a large block", "aururua", {large, u"next"}, true},
        {"a large block after text", "ttaurutr", {large}, true},
        {"a large block, then a small one", "aaurur", {large, u"z"}, true},
    };
    for (const Case& c : cases) {
        PadModel byView;
        PadModel movedIn;
        Recorder viewChanges;
        Recorder movedChanges;
        byView.addListener(&viewChanges);
        movedIn.addListener(&movedChanges);
        std::size_t next = 0;
        int step = 0;
        for (const char* op = c.script; *op; ++op, ++step) {
            for (PadModel* pad : {&byView, &movedIn}) {
                switch (*op) {
                case 'a': {
                    const TextView block = c.blocks[next % c.blocks.size()];
                    if (pad == &byView)
                        pad->AppendBlock(block);
                    else
                        pad->AppendBlock(c.room ? RoomyBlock(block, pad->size()) : Text(block));
                    break;
                }
                case 's':
                    pad->setSelection(1, std::min<std::size_t>(3, pad->size()));
                    break;
                case 't':
                    pad->replace(std::min<std::size_t>(1, pad->size()), 0, u"t", EditKind::Typing);
                    break;
                case 'u':
                    pad->undo();
                    break;
                case 'r':
                    pad->redo();
                    break;
                }
            }
            next += *op == 'a';
            ASSERT_EQ(SeenIn(movedIn), SeenIn(byView)) << c.name << ", step " << step;
            if (*op == 'a') {
                EXPECT_EQ(movedIn.caret(), movedIn.size()) << c.name << ", step " << step;
                EXPECT_FALSE(movedIn.hasSelection()) << c.name << ", step " << step;
            }
        }
        ASSERT_EQ(movedChanges.changes.size(), viewChanges.changes.size()) << c.name;
        for (std::size_t i = 0; i < viewChanges.changes.size(); ++i) {
            EXPECT_EQ(movedChanges.changes[i].position, viewChanges.changes[i].position) << c.name;
            EXPECT_EQ(movedChanges.changes[i].removed, viewChanges.changes[i].removed) << c.name;
            EXPECT_EQ(movedChanges.changes[i].inserted, viewChanges.changes[i].inserted) << c.name;
        }
        EXPECT_EQ(movedChanges.reveals, viewChanges.reveals) << c.name;
        byView.removeListener(&viewChanges);
        movedIn.removeListener(&movedChanges);
    }
}

// The pad holds a large block once: in the block's own memory, with nothing
// of it in the undo history, and after undo in the history alone, in the
// same memory again.
TEST(PadModel, ALargeBlockMovedInIsNeverCopied)
{
    PadModel pad;
    pad.AppendBlock(u"before");
    pad.replace(4, 0, u"typed", EditKind::Typing);
    Text block = RoomyBlock(Text(std::size_t{1} << 18, u'B'), pad.size());
    const char16_t* memory = block.data();
    const std::size_t held = pad.undoHeldBytes();
    pad.AppendBlock(std::move(block));
    EXPECT_EQ(pad.buffer().view(0, 1).data(), memory);
    EXPECT_EQ(pad.undoHeldBytes(), held);
    pad.undo();
    EXPECT_EQ(pad.text(), u"\r\n\r\ntypedbefore");
    EXPECT_EQ(pad.undoHeldBytes(), held + ((std::size_t{1} << 18) + 4) * sizeof(char16_t));
    pad.redo();
    EXPECT_EQ(pad.buffer().view(0, 1).data(), memory);
    EXPECT_EQ(pad.undoHeldBytes(), held);
    EXPECT_EQ(pad.size(), 15 + 4 + (std::size_t{1} << 18));
    EXPECT_EQ(pad.caret(), pad.size());
}

// A small block on a larger pad is copied in, at what it holds: taking its
// memory over would copy the whole pad into it on every press.
TEST(PadModel, ASmallBlockMovedInLeavesALargerPadWhereItIs)
{
    PadModel pad;
    pad.AppendBlock(Text(std::size_t{1} << 18, u'A'));
    pad.AppendBlock(u"room for the next block");
    const char16_t* memory = pad.buffer().view(0, 1).data();
    const TextView small = u"Hex To vb Code:\r\nChr(&H41)";
    for (int press = 0; press < 3; ++press) {
        Text block = RoomyBlock(small, pad.size());
        ASSERT_GE(block.capacity(), pad.size() + 4 + block.size());
        pad.AppendBlock(std::move(block));
        EXPECT_EQ(pad.buffer().view(0, 1).data(), memory) << press;
    }
    EXPECT_TRUE(pad.text().ends_with(u"\r\n\r\nHex To vb Code:\r\nChr(&H41)"));
    pad.undo();
    EXPECT_EQ(pad.size(), 4 + (std::size_t{1} << 18) + 4 + 23 + 2 * (4 + small.size()));
}

TEST(PadModel, StartsInTheSystemColours)
{
    PadModel pad;
    EXPECT_EQ(pad.textColour(), kSystemWindowText);
    EXPECT_EQ(pad.backgroundColour(), kSystemWindowBackground);
}

} // namespace
} // namespace quill

#include "core/text/editable_text.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

TEST(EditableText, TypingAndDeletingMergeIntoOneUndoEntryEach)
{
    EditableText text;
    for (char16_t unit : u"abc")
        if (unit)
            text.replace(text.caret(), 0, TextView(&unit, 1), EditKind::Typing);
    text.replace(2, 1, {}, EditKind::Deleting); // Backspace
    text.replace(1, 1, {}, EditKind::Deleting); // Backspace
    EXPECT_EQ(text.text(), u"a");
    text.undo();
    EXPECT_EQ(text.text(), u"abc");
    EXPECT_EQ(text.caret(), 3u);
    text.undo();
    EXPECT_EQ(text.text(), u"");
    EXPECT_FALSE(text.canUndo());
    text.redo();
    text.redo();
    EXPECT_EQ(text.text(), u"a");
    EXPECT_FALSE(text.canRedo());
}

// A field of megabytes takes its new text in the text's own memory and gives
// the old one back in its own, as setText would leave it otherwise: the undo
// history gone, the lines counted, a single-line text one line.
TEST(EditableText, ExchangeTextMovesBothTextsAndForgetsTheHistory)
{
    for (const bool oneLine : {false, true}) {
        EditableText text;
        if (oneLine)
            text.keepOneLine();
        text.replace(0, 0, u"old\r\ntext");
        text.replace(text.size(), 0, u"!");
        Text incoming = u"new\r\ntext\rwith\nbreaks";
        incoming.reserve(1000);
        const char16_t* incomingMemory = incoming.data();
        const Text expected = incoming;
        const char16_t* oldMemory = text.text().data();
        const Text old = text.exchangeText(std::move(incoming));
        EXPECT_EQ(old, u"old\r\ntext!");
        EXPECT_EQ(old.data(), oldMemory) << "the old text was copied";
        EXPECT_EQ(text.text(), expected);
        EXPECT_EQ(text.buffer().view(0, 1).data(), incomingMemory) << "the new text was copied";
        EXPECT_EQ(text.buffer().lineCount(), oneLine ? 1u : 4u);
        EXPECT_FALSE(text.canUndo());
        EXPECT_EQ(text.caret(), expected.size());
        // Edits go on as in any text.
        text.replace(0, 3, u"NEW");
        EXPECT_EQ(text.text().substr(0, 4), u"NEW\r");
        text.undo();
        EXPECT_EQ(text.text(), expected);
    }
}

TEST(EditableText, MovingTheCaretEndsATypingUndoEntry)
{
    // Away and back: the typing goes on where it stopped, but as an entry of its own.
    EditableText text;
    text.replace(0, 0, u"a", EditKind::Typing);
    text.setCaret(0);
    text.setCaret(1);
    text.replace(1, 0, u"b", EditKind::Typing);
    EXPECT_EQ(text.text(), u"ab");
    text.undo();
    EXPECT_EQ(text.text(), u"a");
    EXPECT_EQ(text.caret(), 1u);
}

TEST(EditableText, UndoRestoresTheSelectionAndANewEditDropsRedo)
{
    EditableText text;
    text.setText(u"hello world");
    text.setSelection(6, 11);
    text.replace(6, 5, u"there");
    EXPECT_EQ(text.text(), u"hello there");
    text.undo();
    EXPECT_EQ(text.selectionStart(), 6u);
    EXPECT_EQ(text.selectionEnd(), 11u);
    EXPECT_EQ(text.selectedText(), u"world");
    text.replace(6, 5, u"!");
    EXPECT_FALSE(text.canRedo());
    EXPECT_EQ(text.text(), u"hello !");
}

TEST(EditableText, CaretNeverStandsInsideACrLf)
{
    EditableText text;
    text.setText(u"a\r\nb");
    text.setCaret(2);
    EXPECT_EQ(text.caret(), 1u);
    text.setSelection(99, 2);
    EXPECT_EQ(text.anchor(), 4u);
    EXPECT_EQ(text.caret(), 1u);
    // A removal that brings a CR and an LF together leaves the caret before
    // the pair, so the next character typed does not split it.
    text.setText(u"a\rX\nb");
    text.setCaret(3);
    text.replace(2, 1, {}, EditKind::Deleting);
    EXPECT_EQ(text.text(), u"a\r\nb");
    EXPECT_EQ(text.caret(), 1u);
    text.replace(text.caret(), 0, u"y", EditKind::Typing);
    EXPECT_EQ(text.text(), u"ay\r\nb");
}

TEST(EditableText, AGroupIsUndoneAndRedoneAsOneUndoEntry)
{
    // A move by drag and drop: the text goes out at one place and in at another.
    EditableText text;
    text.setText(u"one two three");
    text.replace(0, 1, u"O", EditKind::Typing);
    text.beginGroup();
    text.replace(4, 4, {});
    text.beginGroup(); // nested: still the same entry
    text.replace(9, 0, u" two");
    text.endGroup();
    text.endGroup();
    text.replace(0, 0, u"x", EditKind::Typing);
    EXPECT_EQ(text.text(), u"xOne three two");
    text.undo();
    text.undo();
    EXPECT_EQ(text.text(), u"One two three");
    text.redo();
    EXPECT_EQ(text.text(), u"One three two");
    text.undo();
    text.undo();
    EXPECT_EQ(text.text(), u"one two three");
    EXPECT_FALSE(text.canUndo());
}

TEST(EditableText, TheUndoHistoryKeepsToItsBudget)
{
    // Append and clear again and again: each clear keeps what it removed,
    // until the oldest entries go; the newest stays, however big.
    const Text block(1000, u'x');
    EditableText text;
    text.setUndoBudget(4500 * sizeof(char16_t));
    for (int round = 0; round < 10; ++round) {
        text.replace(text.size(), 0, block);
        text.replace(0, text.size(), {});
        EXPECT_LE(text.undoHeldBytes(), 4500 * sizeof(char16_t)) << round;
    }
    int undone = 0;
    for (; text.canUndo(); ++undone)
        text.undo();
    EXPECT_EQ(undone, 8);
    EXPECT_EQ(text.text(), u"");
    while (text.canRedo())
        text.redo();
    EXPECT_EQ(text.text(), u"");
    // A single entry past the budget is kept, so it can still be undone.
    text.setUndoBudget(10);
    text.replace(0, 0, block);
    text.replace(0, text.size(), {});
    text.undo();
    EXPECT_EQ(text.text(), block);
    // Undone entries are kept for redo even when undoing makes them bigger.
    EXPECT_TRUE(text.canRedo());
}

TEST(EditableText, EveryListenerIsTold)
{
    struct Counter final : TextListener {
        int changes = 0;
        void textChanged(const TextChange&) override { ++changes; }
        void selectionChanged() override {}
        void caretRevealed() override {}
    };
    EditableText text;
    Counter first;
    Counter second;
    text.addListener(&first);
    text.addListener(&second);
    text.addListener(&second);
    text.replace(0, 0, u"a");
    text.removeListener(&first);
    text.replace(0, 0, u"b");
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 2);
}

TEST(EditableText, UndoLeavesTheCaretWhereAsked)
{
    for (const UndoCaret where : {UndoCaret::Before, UndoCaret::AtEdit}) {
        EditableText text;
        text.setUndoCaret(where);
        text.setText(u"abcd");
        text.setCaret(0);
        text.replace(0, 1, {}, EditKind::Deleting);
        text.replace(0, 1, {}, EditKind::Deleting);
        text.undo();
        EXPECT_EQ(text.text(), u"abcd");
        EXPECT_EQ(text.caret(), where == UndoCaret::Before ? 0u : 2u);
    }
}

} // namespace
} // namespace quill

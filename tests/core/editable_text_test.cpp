#include "core/editable_text.h"

#include <gtest/gtest.h>

namespace quill
{
namespace
{

TEST(EditableText, TypingAndDeletingMergeIntoOneStepEach)
{
    EditableText text;
    for (char16_t unit : u"abc")
        if (unit)
            text.replaceSelection(TextView(&unit, 1), EditKind::Typing);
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

TEST(EditableText, MovingTheCaretEndsATypingStep)
{
    EditableText text;
    text.replaceSelection(u"a", EditKind::Typing);
    text.setCaret(0);
    text.replaceSelection(u"b", EditKind::Typing);
    EXPECT_EQ(text.text(), u"ba");
    text.undo();
    EXPECT_EQ(text.text(), u"a");
    EXPECT_EQ(text.caret(), 0u);
}

TEST(EditableText, UndoRestoresTheSelectionAndANewEditDropsRedo)
{
    EditableText text;
    text.setText(u"hello world");
    text.setSelection(6, 11);
    text.replaceSelection(u"there");
    EXPECT_EQ(text.text(), u"hello there");
    text.undo();
    EXPECT_EQ(text.selectionStart(), 6u);
    EXPECT_EQ(text.selectionEnd(), 11u);
    EXPECT_EQ(text.selectedText(), u"world");
    text.replaceSelection(u"!");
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
    text.replaceSelection(u"y", EditKind::Typing);
    EXPECT_EQ(text.text(), u"ay\r\nb");
}

} // namespace
} // namespace quill

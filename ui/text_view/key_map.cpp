/*
 * Turns a key press into the editing command it stands for, or into none. The platform's standard
 * keys are looked up first in an ordered table, and what they leave is tested for Backspace, a
 * line break and typed text, in that order. Whether the box is a single row decides if a
 * whole-line delete or a line break can come out. A typed command carries no characters:
 * EditorCore::runKey takes them as a separate argument. No state is kept between keys.
 */
#include "ui/text_view/key_map.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace quill
{

namespace
{

using Kind = KeyCommand::Kind;
using Move = TextEditor::Move;

// Pairs a standard key, whose actual shortcuts Qt picks per platform, with its command; entries
// that are not moves give the kind alone.
struct KeyEntry {
    QKeySequence::StandardKey key;
    KeyCommand command;
};

// In the order they are matched: a key that is two standard keys on a
// platform runs the first.
const KeyEntry kKeyMap[] = {
    {QKeySequence::MoveToNextChar, {Kind::Move, Move::Right, false}},
    {QKeySequence::MoveToPreviousChar, {Kind::Move, Move::Left, false}},
    {QKeySequence::MoveToNextWord, {Kind::Move, Move::WordRight, false}},
    {QKeySequence::MoveToPreviousWord, {Kind::Move, Move::WordLeft, false}},
    {QKeySequence::MoveToNextLine, {Kind::Move, Move::Down, false}},
    {QKeySequence::MoveToPreviousLine, {Kind::Move, Move::Up, false}},
    {QKeySequence::MoveToNextPage, {Kind::Move, Move::PageDown, false}},
    {QKeySequence::MoveToPreviousPage, {Kind::Move, Move::PageUp, false}},
    {QKeySequence::MoveToStartOfLine, {Kind::Move, Move::RowStart, false}},
    {QKeySequence::MoveToEndOfLine, {Kind::Move, Move::RowEnd, false}},
    {QKeySequence::MoveToStartOfBlock, {Kind::Move, Move::RowStart, false}},
    {QKeySequence::MoveToEndOfBlock, {Kind::Move, Move::RowEnd, false}},
    {QKeySequence::MoveToStartOfDocument, {Kind::Move, Move::Start, false}},
    {QKeySequence::MoveToEndOfDocument, {Kind::Move, Move::End, false}},
    {QKeySequence::SelectNextChar, {Kind::Move, Move::Right, true}},
    {QKeySequence::SelectPreviousChar, {Kind::Move, Move::Left, true}},
    {QKeySequence::SelectNextWord, {Kind::Move, Move::WordRight, true}},
    {QKeySequence::SelectPreviousWord, {Kind::Move, Move::WordLeft, true}},
    {QKeySequence::SelectNextLine, {Kind::Move, Move::Down, true}},
    {QKeySequence::SelectPreviousLine, {Kind::Move, Move::Up, true}},
    {QKeySequence::SelectNextPage, {Kind::Move, Move::PageDown, true}},
    {QKeySequence::SelectPreviousPage, {Kind::Move, Move::PageUp, true}},
    {QKeySequence::SelectStartOfLine, {Kind::Move, Move::RowStart, true}},
    {QKeySequence::SelectEndOfLine, {Kind::Move, Move::RowEnd, true}},
    {QKeySequence::SelectStartOfBlock, {Kind::Move, Move::RowStart, true}},
    {QKeySequence::SelectEndOfBlock, {Kind::Move, Move::RowEnd, true}},
    {QKeySequence::SelectStartOfDocument, {Kind::Move, Move::Start, true}},
    {QKeySequence::SelectEndOfDocument, {Kind::Move, Move::End, true}},
    {QKeySequence::SelectAll, {Kind::SelectAll}},
    {QKeySequence::Copy, {Kind::Copy}},
    {QKeySequence::Cut, {Kind::Cut}},
    {QKeySequence::Paste, {Kind::Paste}},
    {QKeySequence::Undo, {Kind::Undo}},
    {QKeySequence::Redo, {Kind::Redo}},
    {QKeySequence::DeleteStartOfWord, {Kind::DeleteWordBackward}},
    {QKeySequence::DeleteEndOfWord, {Kind::DeleteWordForward}},
    {QKeySequence::Delete, {Kind::DeleteForward}},
    {QKeySequence::DeleteEndOfLine, {Kind::DeleteToLineEnd}},
    {QKeySequence::DeleteCompleteLine, {Kind::DeleteLine}},
};

// Goes by the text the key produces, not its key code: AltGr+Q giving "@" passes, though it may
// report Ctrl and Alt, while Ctrl+B stops at the modifier test.
bool IsTypedText(const QKeyEvent& key)
{
    const QString typed = key.text();
    if (typed.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    // Ctrl without Alt (AltGr is both) makes a shortcut, not a character.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier))
        return false;
    // Enter, Escape and Backspace can carry control characters as their text, which must not land
    // in the document; Tab is let through. Halves of a surrogate pair have a category of their
    // own, so an emoji passes.
    for (QChar unit : typed)
        if (unit.category() == QChar::Other_Control && unit != QLatin1Char('\t'))
            return false;
    return true;
}

} // namespace

std::optional<KeyCommand> CommandOfKey(const QKeyEvent& key, bool singleLine)
{
    // In a multi-line box a whole-line delete is passed over and the search goes on: Ctrl+U, where
    // it is that key, then matches nothing below and gives no command.
    for (const KeyEntry& entry : kKeyMap)
        if (key.matches(entry.key) && (singleLine || entry.command.kind != Kind::DeleteLine))
            return entry.command;
    // Backspace with or without Shift, as Qt's editors take it.
    if (key.key() == Qt::Key_Backspace && !(key.modifiers() & ~Qt::ShiftModifier))
        return KeyCommand{Kind::DeleteBackward};
    // In a single row Enter skips this, and its carriage return fails the typed text test, so it
    // yields no command.
    if (!singleLine && (key.matches(QKeySequence::InsertParagraphSeparator) ||
                        key.matches(QKeySequence::InsertLineSeparator)))
        return KeyCommand{Kind::LineBreak};
    if (IsTypedText(key))
        return KeyCommand{Kind::Type};
    return std::nullopt;
}

} // namespace quill

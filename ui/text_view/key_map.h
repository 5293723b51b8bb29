#pragma once

#include "ui/text_view/text_editor.h"

#include <optional>

class QKeyEvent;

namespace quill
{

// What a key does in a text box: one table from the platform's standard keys
// to the editing commands, read both to run a key and to claim it before the
// window's shortcuts, so the two never disagree.
struct KeyCommand {
    enum class Kind {
        Move, // move and select below
        SelectAll,
        Copy,
        Cut,
        Paste,
        Undo,
        Redo,
        DeleteWordBackward,
        DeleteWordForward,
        DeleteForward,
        DeleteBackward,
        DeleteToLineEnd,
        DeleteLine,
        LineBreak,
        Type, // the key's text
    };
    Kind kind;
    TextEditor::Move move = TextEditor::Move::Left;
    bool select = false;
};

// The command of a key, if it is one of a text box's; a single-line box
// takes no line break, and only a single-line box deletes its whole line,
// as in Qt's editors.
std::optional<KeyCommand> CommandOfKey(const QKeyEvent& key, bool singleLine);

} // namespace quill

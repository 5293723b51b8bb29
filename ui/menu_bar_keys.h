#pragma once

class QMenuBar;

namespace quill
{

// Takes the keyboard to the menu bar as a tap of Alt does: the first menu
// lights up, and the arrows, Enter and Esc work the bar. When the bar lets
// go, by Esc, by a command, a click elsewhere or the same call again, the
// keyboard goes back to the widget that had it.
void TakeKeyboardToMenuBar(QMenuBar& bar);

} // namespace quill

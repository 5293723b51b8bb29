#include "ui/menu_bar_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace quill
{

void TakeKeyboardToMenuBar(QMenuBar& bar)
{
    // QMenuBar has no call of its own for this mode. It enters it when Alt
    // is pressed and released with no other key between, and only then
    // does it note the focus widget to give the focus back to; setting the
    // focus on the bar by hand leaves the keyboard on the bar after the
    // menu closes. So the bar's window is given the tap of Alt: the press as
    // the bar watches for it, then the release. A key event gives the
    // modifiers as they stand after a modifier key's own press or release,
    // so each is made with the state before it.
    QWidget* window = bar.window();
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &release);
}

} // namespace quill

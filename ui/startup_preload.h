#pragma once

#include <semaphore>

namespace quill
{

// Reads the desktop's font database on a thread of the application's pool
// while the main window is put together. The toolkit reads it, every face
// the desktop has, the first time anything asks for a font, which takes it
// several milliseconds; the main window's title, icon, accessibility bus,
// native window and menus need no font, so the GUI thread makes them in the
// meantime, and its first question about a font then waits, on the
// database's own lock, only for what is left of the reading. The database is the
// toolkit's own, behind its own lock, and the same whichever thread read it:
// nothing the window shows changes, only when the reading is done. The pool's
// thread stays for the first frame, whose larger fills Qt hands to it, so
// that frame does not wait for a thread to start. The application object
// must exist first and outlive this. (Not on Windows: see the constructor.)
class StartupPreload final
{
public:
    StartupPreload();
    // Waits for the reading to end.
    ~StartupPreload();

    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

private:
    std::binary_semaphore done_{0};
};

} // namespace quill

#pragma once

#include <functional>
#include <QObject>

namespace quill
{

// Runs the main window's close handling when the system, not the user, ends
// the program: a termination signal (SIGTERM from a logout or a shutdown,
// SIGHUP when its terminal goes, SIGINT from Ctrl+C) on Unix, and the session
// manager's request to save before the session ends on every desktop that
// has one (the X session manager, Windows' end of session). Either way the
// pad's colours are saved as a close saves them, and the program ends.
//
// A signal handler may do almost nothing safely, so it only writes the
// signal's number to a pipe; the event loop reads it and closes the window
// there, between other events. One object at a time may watch the signals;
// the handlers in place before it come back when it goes.
class SessionEnd final : public QObject
{
    Q_OBJECT

public:
    explicit SessionEnd(std::function<void()> closeMainWindow, QObject* parent = nullptr);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    void watchSignals();
    void restoreSignals();
    void end();

    std::function<void()> closeMainWindow_;
    bool ended_ = false;
};

} // namespace quill

#pragma once

#include <functional>
#include <QObject>

namespace quill
{

// Runs the main window's close handling when the system, not the user, ends
// the program, so that the pad's colours are saved as a close saves them and
// the program ends at once, the open tool windows without their own close
// handling:
// - a termination signal on Unix (SIGTERM from a logout or a shutdown, SIGHUP
//   when its terminal goes, SIGINT from Ctrl+C);
// - the end of the session: the X session manager's order to die, and
//   Windows' WM_ENDSESSION. Qt turns both into a request to quit, which
//   would close every window and run each one's close handling; the request
//   is taken here instead and closes the main window alone.
// The session manager's request to save first (at a logout, a checkpoint, or
// Windows' WM_QUERYENDSESSION) saves what the close saves and nothing else:
// the session may yet go on, when the session manager only keeps a
// checkpoint or another program refuses to end.
//
// A signal handler may do almost nothing safely, so it only writes the
// signal's number to a pipe; the event loop reads it and closes the window
// there, between other events. One object at a time may watch the signals;
// the handlers in place before it come back when it goes.
class SessionEnd final : public QObject
{
    Q_OBJECT

public:
    SessionEnd(std::function<void()> saveMainWindow, std::function<void()> closeMainWindow,
               QObject* parent = nullptr);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // What the session manager's request to save runs: the close's save,
    // without the end.
    void commitData();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchSignals();
    void restoreSignals();
    void end();

    std::function<void()> saveMainWindow_;
    std::function<void()> closeMainWindow_;
    bool ended_ = false;
};

} // namespace quill

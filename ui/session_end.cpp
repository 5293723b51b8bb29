#include "ui/session_end.h"

#include <QEvent>
#include <QGuiApplication>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#if defined(Q_OS_UNIX)
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <QSocketNotifier>
#include <unistd.h>
#endif

namespace quill
{

#if defined(Q_OS_UNIX)

namespace
{

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};

// The self-pipe: the handler writes to its second end, the event loop reads
// its first. Made once and never closed: a handler that runs on another
// thread while the handlers are being put back may still write to it, and
// must find the pipe there rather than a closed descriptor, or another file
// that took its number.
int gPipe[2] = {-1, -1};
// Whether an object watches the signals now.
bool gWatching = false;
// What each signal did before, to give back; watched[i] says whether it is
// ours now.
std::array<struct sigaction, kEndSignals.size()> gPrevious{};
std::array<bool, kEndSignals.size()> gWatched{};

// Only async-signal-safe calls here: one write, errno kept for the code
// that the signal interrupted. A full pipe already holds a signal that the
// loop has yet to read, so a write that fails loses nothing.
void OnEndSignal(int number)
{
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

bool SetFlags(int fd)
{
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 &&
           ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

// Reads every byte the handler has written, so the notifier stays quiet
// until the next signal.
void Drain()
{
    char bytes[64];
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
}

// The pipe, made the first time; false when it cannot be made.
bool MakePipe()
{
    if (gPipe[0] >= 0)
        return true;
    int ends[2];
    if (::pipe(ends) != 0)
        return false;
    if (!SetFlags(ends[0]) || !SetFlags(ends[1])) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    gPipe[0] = ends[0];
    gPipe[1] = ends[1];
    return true;
}

} // namespace

void SessionEnd::watchSignals()
{
    Q_ASSERT_X(!gWatching, "SessionEnd", "one object at a time watches the signals");
    // 1. The pipe, emptied of what came after the last object went; without
    //    it the signals keep their default action.
    if (!MakePipe())
        return;
    Drain();
    gWatching = true;
    // 2. The event loop's end of it.
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        Drain();
        end();
    });
    // 3. The handlers. A signal ignored when the program started stays
    //    ignored, as nohup and a shell's background jobs expect.
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        if (::sigaction(kEndSignals[i], nullptr, &gPrevious[i]) != 0 ||
            gPrevious[i].sa_handler == SIG_IGN)
            continue;
        gWatched[i] = ::sigaction(kEndSignals[i], &action, nullptr) == 0;
    }
}

void SessionEnd::restoreSignals()
{
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        if (gWatched[i])
            ::sigaction(kEndSignals[i], &gPrevious[i], nullptr);
        gWatched[i] = false;
    }
    gWatching = false;
}

#else

// Windows ends a session through the session manager alone.
void SessionEnd::watchSignals() {}
void SessionEnd::restoreSignals() {}

#endif

SessionEnd::SessionEnd(std::function<void()> saveMainWindow, std::function<void()> closeMainWindow,
                       QObject* parent)
    : QObject(parent), saveMainWindow_(std::move(saveMainWindow)),
      closeMainWindow_(std::move(closeMainWindow))
{
    watchSignals();
    auto* application = QCoreApplication::instance();
    // The end of the session reaches the program as a request to quit: Qt
    // sends one when the X session manager orders it to die, and when Windows
    // ends the session (WM_ENDSESSION), on which Windows ends the process
    // once the message is answered; the close is over by then.
    if (application)
        application->installEventFilter(this);
#if QT_CONFIG(sessionmanager)
    // The session manager's request to save: at a logout on X, and also at a
    // checkpoint after which the session goes on; on Windows at
    // WM_QUERYENDSESSION, after which another program may still refuse to
    // end. Qt asks that the program not end here.
    if (auto* gui = qobject_cast<QGuiApplication*>(application))
        connect(gui, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { commitData(); });
#endif
}

SessionEnd::~SessionEnd()
{
    restoreSignals();
}

void SessionEnd::commitData()
{
    if (!ended_)
        saveMainWindow_();
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    // Every request to quit is taken, also those that come while the close
    // is under way: the close alone ends the program.
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
        return QObject::eventFilter(watched, event);
    end();
    return true;
}

void SessionEnd::end()
{
    // The close ends the program; a second signal before the loop has ended
    // has nothing more to do.
    if (ended_)
        return;
    ended_ = true;
    closeMainWindow_();
}

} // namespace quill

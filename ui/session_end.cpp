#include "ui/session_end.h"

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
// its first.
int gPipe[2] = {-1, -1};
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

} // namespace

void SessionEnd::watchSignals()
{
    Q_ASSERT_X(gPipe[0] < 0, "SessionEnd", "one object at a time watches the signals");
    // 1. The pipe; without it the signals keep their default action.
    if (::pipe(gPipe) != 0)
        return;
    if (!SetFlags(gPipe[0]) || !SetFlags(gPipe[1])) {
        restoreSignals();
        return;
    }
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
    for (int& fd : gPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

#else

// Windows ends a session through the session manager alone.
void SessionEnd::watchSignals() {}
void SessionEnd::restoreSignals() {}

#endif

SessionEnd::SessionEnd(std::function<void()> closeMainWindow, QObject* parent)
    : QObject(parent), closeMainWindow_(std::move(closeMainWindow))
{
    watchSignals();
#if QT_CONFIG(sessionmanager)
    // The session manager asks every program to save before the session
    // ends: at a logout on X (Qt answers for the session manager's
    // protocol) and on Windows (Qt answers WM_QUERYENDSESSION with it). The
    // close saves before this returns, so the save is done before the
    // session manager, or Windows at WM_ENDSESSION, ends the process.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { end(); });
#endif
}

SessionEnd::~SessionEnd()
{
    restoreSignals();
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

// How long saving the colours holds up the GUI thread, with the real main
// window and Colours window on the offscreen platform, and how long the first
// save takes after a lock left behind.
//
//   settings_lock_bench [rounds]
//
// It prints, in milliseconds:
// - closing the Colours window with the lock free: the close handler, which
//   only puts the save in line, and when the save's file work, made beside
//   the window, was done (median and longest);
// - closing it while another process holds the lock and lets go after 1 s,
//   and while it holds it past the 5 s patience: the close handler, the
//   longest time the event loop went without running (measured with a 1 ms
//   timer), and when the save was made or given up;
// - Exit while another process holds the lock: when the windows were hidden,
//   and when the program gave up;
// - one save through the store after each kind of lock left behind: a copy
//   killed in its save, an empty lock file, one with a removal marker, one
//   naming a running process (median and longest).
//
// The other process is this program again, started with --hold DIR: it
// saves a value and stops with the lock held until a line comes on its input.
#include "ui/colours/colours_window.h"
#include "ui/platform/ini_file_settings_store.h"
#include "ui/program.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

using namespace quill;
using namespace std::chrono_literals;

namespace
{

// Holds the lock of DIR's settings file inside a save until a line comes.
int Hold(const QString& directory)
{
    IniFileSettingsStore store(directory);
    store.setBeforeCommit([](const SettingsChange&) {
        std::puts("held");
        std::fflush(stdout);
        char line[8];
        if (!std::fgets(line, sizeof line, stdin))
            std::exit(3);
    });
    return store.Save({u"QuillApp", u"S1", {{u"TxtC", u"1"}}}, 5s).saved() ? 0 : 1;
}

class Holder final
{
public:
    explicit Holder(const QString& directory)
    {
        process_.start(QCoreApplication::applicationFilePath(), {"--hold", directory});
        if (!process_.waitForReadyRead(10000) || process_.readLine() != "held\n")
            std::abort();
    }
    ~Holder()
    {
        process_.kill();
        process_.waitForFinished();
    }
    void letGo() { process_.write("\n"); }
    void kill()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

double Ms(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The longest the event loop goes without running while it is being watched.
class LoopWatch final
{
public:
    LoopWatch()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, Ms(sinceLast_));
            sinceLast_.start();
        });
    }
    void start()
    {
        longest_ = 0;
        sinceLast_.start();
        timer_.start();
    }
    double stop()
    {
        timer_.stop();
        return std::max(longest_, Ms(sinceLast_));
    }

private:
    QTimer timer_;
    QElapsedTimer sinceLast_;
    double longest_ = 0;
};

class Bench final
{
public:
    explicit Bench(const QString& directory) : directory_(directory), program_({directory})
    {
        program_.window().show();
    }

    ColoursWindow* openColours()
    {
        // Without a stored value each close has swatches to save.
        QFile::remove(IniFileSettingsStore(directory_).filePath(u"QuillApp"));
        program_.window().findChild<QAction*>(QStringLiteral("mnusave"))->trigger();
        return qobject_cast<ColoursWindow*>(program_.window().toolWindow("mnusave"));
    }

    // Closes the Colours window; the time the close handler took.
    double close(ColoursWindow* colours)
    {
        QElapsedTimer timer;
        timer.start();
        colours->close();
        const double ms = Ms(timer);
        QCoreApplication::processEvents(); // the window goes
        return ms;
    }

    // Runs the event loop until the saves in line are made or given up.
    void waitForSaves()
    {
        while (program_.saver().pending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

    void freeLock(int rounds)
    {
        std::vector<double> closes;
        std::vector<double> saves;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer sinceClose;
            sinceClose.start();
            closes.push_back(close(openColours()));
            // The file work runs beside the window; the next round starts
            // from a file that it has finished with.
            waitForSaves();
            saves.push_back(Ms(sinceClose));
        }
        std::printf("close Colours, lock free:                  close %6.2f median, %6.2f longest; "
                    "saved after %6.2f median, %6.2f longest\n",
                    Median(closes), *std::max_element(closes.begin(), closes.end()), Median(saves),
                    *std::max_element(saves.begin(), saves.end()));
    }

    // Closes Colours while a holder has the lock, letting go after `letGoMs`
    // (never when negative), and runs the event loop until the save is made
    // or given up.
    void heldLock(const char* name, int letGoMs)
    {
        ColoursWindow* colours = openColours();
        Holder holder(directory_);
        if (letGoMs >= 0)
            QTimer::singleShot(letGoMs, [&holder] { holder.letGo(); });
        QElapsedTimer sinceClose;
        LoopWatch watch;
        watch.start();
        sinceClose.start();
        const double closeMs = close(colours);
        waitForSaves();
        const double doneMs = Ms(sinceClose);
        const double longest = watch.stop();
        std::printf(
            "close Colours, %-24s close %6.2f, loop stalled %6.2f longest, %s after %7.1f\n", name,
            closeMs, longest, letGoMs >= 0 ? "saved" : "given up", doneMs);
    }

    // Exit while a holder keeps the lock: ends the run.
    void exitHeld()
    {
        openColours();
        Holder holder(directory_);
        QElapsedTimer sinceExit;
        double hiddenMs = -1;
        auto* hideWatch = new HideWatch([&] { hiddenMs = Ms(sinceExit); });
        program_.window().installEventFilter(hideWatch);
        QTimer::singleShot(0, [&] {
            sinceExit.start();
            program_.window().findChild<QAction*>(QStringLiteral("mnuexit"))->trigger();
        });
        QApplication::exec();
        std::printf(
            "Exit, lock held by another copy:           windows hidden after %6.2f, program "
            "ended after %7.1f\n",
            hiddenMs, Ms(sinceExit));
    }

private:
    class HideWatch final : public QObject
    {
    public:
        explicit HideWatch(std::function<void()> onHide) : onHide_(std::move(onHide)) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && onHide_)
                std::exchange(onHide_, nullptr)();
            return false;
        }

    private:
        std::function<void()> onHide_;
    };

    QString directory_;
    Program program_;
};

// The first save after each kind of lock left behind.
void LeftBehind(int rounds)
{
    const char* kinds[] = {"a copy killed in its save", "an empty lock file",
                           "a lock file with a removal marker", "a lock naming a running process"};
    for (int kind = 0; kind < 4; ++kind) {
        std::vector<double> saves;
        for (int i = 0; i < rounds; ++i) {
            QTemporaryDir dir;
            IniFileSettingsStore store(dir.path());
            const QString lock = IniFileSettingsStore::LockPath(store.filePath(u"QuillApp"));
            if (kind == 0) {
                Holder(dir.path()).kill();
            } else {
                QFile file(lock);
                if (!file.open(QIODevice::WriteOnly))
                    std::abort();
                if (kind == 3)
                    file.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                               QSysInfo::machineHostName().toUtf8() + "\n");
                if (kind == 2)
                    QFile(lock + QStringLiteral(".rmlock")).open(QIODevice::WriteOnly);
            }
            QElapsedTimer timer;
            timer.start();
            if (!store.Save({u"QuillApp", u"S2", {{u"Pic1", u"255"}}}, 5s).saved())
                std::abort();
            saves.push_back(Ms(timer));
        }
        std::printf("first save after %-33s %6.2f median, %6.2f longest\n", kinds[kind],
                    Median(saves), *std::max_element(saves.begin(), saves.end()));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--hold") {
        QCoreApplication app(argc, argv);
        return Hold(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 20;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    std::printf("milliseconds; the GUI thread's budget is a frame, 20 ms\n");
    LeftBehind(rounds);
    Bench bench(dir.path());
    bench.freeLock(rounds);
    bench.heldLock("held, let go after 1 s:   ", 1000);
    bench.heldLock("held past the patience:   ", -1);
    bench.exitHeld();
    return 0;
}

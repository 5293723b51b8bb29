#include "ui/tool_work.h"

#include "core/codepages/ansi_code_page.h"
#include "ui/tool_progress.h"

#include <algorithm>
#include <new>
#include <QAbstractButton>
#include <QThread>
#include <QTimer>
#include <stdexcept>

namespace quill
{

namespace
{

constexpr int kPermille = 1000;
// How often the bar follows the work.
constexpr std::chrono::milliseconds kPollInterval{100};

} // namespace

bool ToolWork::Progress::goOn(std::size_t done, std::size_t total)
{
    if (total > 0)
        permille.store(
            static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * kPermille),
            std::memory_order_relaxed);
    return !stopped.load(std::memory_order_relaxed);
}

ToolWork::ToolWork(QWidget& window, QAbstractButton& button, Done done)
    : QObject(&window), window_(window), button_(button), done_(std::move(done)),
      showTimer_(new QTimer(this)), pollTimer_(new QTimer(this))
{
    showTimer_->setSingleShot(true);
    showTimer_->setInterval(kProgressDelay);
    connect(showTimer_, &QTimer::timeout, this, &ToolWork::showProgress);
    pollTimer_->setInterval(kPollInterval);
    connect(pollTimer_, &QTimer::timeout, this, [this] {
        progressPanel_->setPermille(progress_.permille.load(std::memory_order_relaxed));
    });
}

ToolWork::~ToolWork()
{
    // The window's controls may be gone already: only the thread is ended.
    giveUp();
}

void ToolWork::start(ToolHandler handler, FieldTexts fields, const AnsiCodePage& codePage,
                     std::size_t padUnits)
{
    // 1. One run at a time: the button waits for this one.
    button_.setEnabled(false);
    progress_.stopped = false;
    progress_.permille = 0;
    outcome_ = {};
    // 2. The handler on its own thread, on the fields' copies.
    thread_ =
        QThread::create([this, handler, fields = std::move(fields), &codePage, padUnits]() mutable {
            try {
                outcome_.result =
                    handler(std::move(fields), ToolContext{codePage, progress_, padUnits});
            } catch (const std::bad_alloc&) {
                outcome_.outOfMemory = true;
            } catch (const std::length_error&) {
                outcome_.outOfMemory = true; // a text longer than memory can hold
            } catch (const std::exception&) {
                // A failing step, skipped without a message.
            }
        });
    const unsigned run = ++run_;
    connect(thread_, &QThread::finished, this, [this, run] { finished(run); });
    thread_->start();
    // 3. Progress, once the work has taken a while.
    showTimer_->start();
}

void ToolWork::finished(unsigned run)
{
    if (run != run_ || !thread_)
        return;
    thread_->wait();
    Outcome outcome = std::move(outcome_);
    outcome_ = {};
    endWork();
    done_(std::move(outcome));
}

void ToolWork::stop()
{
    if (!thread_)
        return;
    giveUp();
    endWork();
}

void ToolWork::giveUp()
{
    if (!thread_)
        return;
    // The handler gives up at its next question; what it made goes with it.
    progress_.stopped = true;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    ++run_;
    outcome_ = {};
}

void ToolWork::endWork()
{
    delete thread_;
    thread_ = nullptr;
    showTimer_->stop();
    pollTimer_->stop();
    // (A panel over a window that is hidden meanwhile is not visible, but
    // still covers.)
    if (progressPanel_ && !progressPanel_->isHidden())
        progressPanel_->uncover();
    button_.setEnabled(true);
}

void ToolWork::showProgress()
{
    if (!thread_)
        return;
    if (!progressPanel_) {
        progressPanel_ = new ToolProgress(window_);
        connect(progressPanel_, &ToolProgress::cancelled, this, &ToolWork::stop);
    }
    progressPanel_->setPermille(progress_.permille.load(std::memory_order_relaxed));
    progressPanel_->cover();
    pollTimer_->start();
}

} // namespace quill

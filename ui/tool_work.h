#pragma once

#include "core/vb/work_progress.h"
#include "ui/tool.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <QObject>

class QAbstractButton;
class QThread;
class QTimer;
class QWidget;

namespace quill
{

class ToolProgress;

// A tool's handler run beside the window, on a thread of its own, for fields
// too large to work on between two events. The tool's button is disabled
// until the work ends; after half a second a progress bar with Cancel shows
// in the tool window, over its controls, while the main window and the other
// tools stay in use. The result comes back on the GUI thread.
// Stopping the work (Cancel, stop(), or destroying this with its window) gives
// it up: nothing comes back, and the memory it took is given back before
// stop() returns.
class ToolWork final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kProgressDelay{500};

    // How the work ended; called on the GUI thread, only for work not stopped.
    struct Outcome {
        std::optional<ToolResult> result; // none when the handler failed
        bool outOfMemory = false;         // what it failed of
    };
    using Done = std::function<void(Outcome)>;

    ToolWork(QWidget& window, QAbstractButton& button, Done done);
    ~ToolWork() override;

    // padUnits: the pad's size, for the handler's context.
    void start(ToolHandler handler, FieldTexts fields, const AnsiCodePage& codePage,
               std::size_t padUnits);
    void stop();
    bool running() const { return thread_ != nullptr; }

private:
    // Told by the handler how far it has come, and asked whether to go on.
    class Progress final : public WorkProgress
    {
    public:
        bool goOn(std::size_t done, std::size_t total) override;
        std::atomic<bool> stopped{false};
        std::atomic<int> permille{0};
    };

    void finished(unsigned run);
    // Ends the thread and drops what it made, touching no widget.
    void giveUp();
    void showProgress();
    void endWork();

    QWidget& window_;
    QAbstractButton& button_;
    Done done_;
    Progress progress_;
    QThread* thread_ = nullptr;
    // Which start the thread belongs to, so that a finish of a stopped run
    // that was already on its way is told from the next run's.
    unsigned run_ = 0;
    // Set by the thread, read on the GUI thread after it has ended.
    Outcome outcome_;
    QTimer* showTimer_ = nullptr;
    QTimer* pollTimer_ = nullptr;
    ToolProgress* progressPanel_ = nullptr;
};

} // namespace quill

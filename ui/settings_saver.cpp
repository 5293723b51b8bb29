#include "ui/settings_saver.h"

#include "ui/qt_text.h"

#include <QtGlobal>

namespace quill
{

namespace
{

using namespace std::chrono_literals;

// How long one try may wait for another copy's save, which takes a few
// milliseconds: long enough that an overlap with it usually ends within the
// try, well short of a frame.
constexpr auto kTryWait = 8ms;
// How often a save that found the store held is tried again.
constexpr auto kRetryInterval = 16ms;

QString FailureLine(const SaveResult& result, std::chrono::milliseconds patience)
{
    QString reason = ToQString(result.reason);
    if (result.busy())
        reason += QStringLiteral(" (given up after %1 s)")
                      .arg(std::chrono::duration<double>(patience).count());
    return QStringLiteral("Quillmarsh: settings not saved in %1: %2")
        .arg(ToQString(result.where), reason);
}

} // namespace

SettingsSaver::SettingsSaver(SettingsStore& store, std::chrono::milliseconds patience,
                             QObject* parent)
    : QObject(parent), store_(store), patience_(patience)
{
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryInterval);
    connect(&retry_, &QTimer::timeout, this, &SettingsSaver::drain);
}

void SettingsSaver::save(SettingsChange change, QObject* context, std::function<void()> onSaved)
{
    if (change.values.empty())
        return;
    queue_.push_back({std::move(change), context, std::move(onSaved), QDeadlineTimer(patience_)});
    // Behind an earlier save, this one waits its turn.
    if (queue_.size() == 1)
        drain();
}

void SettingsSaver::finish()
{
    retry_.stop();
    const QDeadlineTimer deadline(patience_);
    while (!queue_.empty())
        tryFirst(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()),
                 true);
}

void SettingsSaver::drain()
{
    while (!queue_.empty()) {
        if (!tryFirst(kTryWait, false)) {
            retry_.start();
            return;
        }
    }
}

bool SettingsSaver::tryFirst(std::chrono::milliseconds wait, bool lastTry)
{
    const SaveResult result = store_.Save(queue_.front().change, wait);
    if (result.busy() && !lastTry && !queue_.front().deadline.hasExpired())
        return false;
    // Out of the line before anything runs that may add to it.
    Pending done = std::move(queue_.front());
    queue_.pop_front();
    if (result.saved()) {
        if (done.context && done.onSaved)
            done.onSaved();
        emit saved(done.change);
    } else {
        const QString line = FailureLine(result, patience_);
        qWarning("%s", qUtf8Printable(line));
        emit failed(done.change, line);
    }
    return true;
}

} // namespace quill

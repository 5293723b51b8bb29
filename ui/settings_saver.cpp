#include "ui/settings_saver.h"

#include "ui/qt_text.h"

#include <algorithm>
#include <QtGlobal>

namespace quill
{

namespace
{

using namespace std::chrono_literals;

// The longest one try waits for another copy that holds the store, so that
// a try in progress never keeps the saver from ending for long.
constexpr auto kTryWait = 100ms;
// How soon a save that found the store held is tried again, for a store that
// answers Busy without waiting.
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

char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Names of the store compare without regard to case.
bool SameName(TextView a, TextView b)
{
    return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

} // namespace

SettingsSaver::SettingsSaver(SettingsStore& store, std::chrono::milliseconds patience,
                             QObject* parent)
    : QObject(parent), store_(store), patience_(patience)
{
}

SettingsSaver::~SettingsSaver()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void SettingsSaver::save(SettingsChange change, QObject* context, std::function<void()> onSaved)
{
    if (change.values.empty())
        return;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(
            {std::move(change), context, std::move(onSaved), Clock::now() + patience_});
        // The thread starts with the first save: a run that saves nothing
        // before its end never starts it.
        if (!worker_.joinable())
            worker_ = std::thread(&SettingsSaver::work, this);
    }
    changed_.notify_all();
}

bool SettingsSaver::pending() const
{
    const std::lock_guard lock(mutex_);
    return !queue_.empty() || !done_.empty();
}

void SettingsSaver::finish()
{
    {
        std::unique_lock lock(mutex_);
        lastDeadline_ = Clock::now() + patience_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return queue_.empty(); });
    }
    report();
}

void SettingsSaver::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || !queue_.empty(); });
        if (ending_)
            return;
        SaveResult result = make(lock);
        if (ending_)
            return;
        done_.push_back({std::move(queue_.front()), std::move(result)});
        queue_.pop_front();
        changed_.notify_all();
        // One report for all that are done by the time it runs; a saver
        // destroyed before then takes the posted call with it.
        if (done_.size() == 1)
            QMetaObject::invokeMethod(this, &SettingsSaver::report, Qt::QueuedConnection);
    }
}

SaveResult SettingsSaver::make(std::unique_lock<std::mutex>& lock)
{
    // The thread that asks for saves only ever adds to the end of the line,
    // which leaves the first one where it is.
    const SettingsChange& change = queue_.front().change;
    for (;;) {
        const Clock::time_point deadline = lastDeadline_.value_or(queue_.front().deadline);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const auto wait = std::clamp(left, 0ms, std::chrono::milliseconds(kTryWait));
        lock.unlock();
        SaveResult result = store_.Save(change, wait);
        lock.lock();
        if (!result.busy() || ending_)
            return result;
        const Clock::time_point now = Clock::now();
        if (now >= lastDeadline_.value_or(queue_.front().deadline))
            return result;
        // finish() gives a new deadline: the next try is made at once.
        const bool finishing = lastDeadline_.has_value();
        changed_.wait_until(lock, now + kRetryInterval, [this, finishing] {
            return ending_ || lastDeadline_.has_value() != finishing;
        });
    }
}

void SettingsSaver::report()
{
    for (;;) {
        Done done;
        {
            const std::lock_guard lock(mutex_);
            if (done_.empty())
                return;
            // Out of the line before anything runs that may add to it.
            done = std::move(done_.front());
            done_.pop_front();
        }
        if (done.result.saved()) {
            if (done.save.context && done.save.onSaved)
                done.save.onSaved();
            emit saved(done.save.change);
        } else {
            const QString line = FailureLine(done.result, patience_);
            qWarning("%s", qUtf8Printable(line));
            emit failed(done.save.change, line);
        }
    }
}

Text SettingsSaver::View::Read(TextView application, TextView section, TextView key) const
{
    // The saves in line are taken before the store is read: one that is put
    // in place meanwhile shows in both, and giving it twice gives the same.
    std::vector<SettingsValue> inLine;
    {
        const std::lock_guard lock(saver_.mutex_);
        for (const Pending& save : saver_.queue_) {
            if (!SameName(save.change.application, application) ||
                !SameName(save.change.section, section))
                continue;
            for (const SettingsValue& value : save.change.values)
                if (SameName(value.key, key))
                    inLine.push_back(value);
        }
    }
    Text text = saver_.store_.Read(application, section, key);
    for (const SettingsValue& value : inLine)
        if (!value.keepIf || !value.keepIf(text))
            text = value.text;
    return text;
}

SaveResult SettingsSaver::View::Save(const SettingsChange& change, std::chrono::milliseconds wait)
{
    return saver_.store_.Save(change, wait);
}

} // namespace quill

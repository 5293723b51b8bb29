#pragma once

#include "core/settings/settings_store.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <QObject>
#include <QPointer>
#include <thread>

namespace quill
{

// Saves the windows' settings without holding up the window that saves.
//
// The file work of a save (reading the file, writing the new one, syncing it
// to disk and putting it in place) runs on a thread of the saver's own, one
// save at a time, in the order the saves came; asking for a save only puts it
// in line. While another running copy of the program holds the store, a save
// is tried again until its patience runs out. Once a save is made or has
// failed, the thread that asked for it hears of it from its event loop: a
// save that fails, or that is given up, leaves one line on standard error
// that names the file and the reason, for the desktop's journal; the windows
// show no message.
//
// What this copy reads through store() already shows the saves still in
// line, so a window that closes and opens again at once reads what it saved.
class SettingsSaver final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPatience{5000};

    explicit SettingsSaver(SettingsStore& store, std::chrono::milliseconds patience = kPatience,
                           QObject* parent = nullptr);
    // Ends the saver's thread once its current try is over; the saves still
    // in line are dropped.
    ~SettingsSaver() override;

    // Puts the change in line; one without values is no save. onSaved runs
    // from the event loop once it is saved, unless `context` is gone.
    void save(SettingsChange change, QObject* context, std::function<void()> onSaved);
    // A save is in line, being made, or made and not yet reported.
    bool pending() const;
    // For the end of the program: waits until every save in line is made,
    // giving those that have to wait for the store up to the patience in all
    // from now, then gives up on them; reports each save before it returns.
    // It blocks the thread for that long.
    void finish();

    // The store as it reads once the saves in line are made. Its Save is the
    // store's own, made at once on the calling thread.
    SettingsStore& store() { return view_; }

signals:
    void saved(const quill::SettingsChange& change);
    // The line written to standard error for a save that failed or was given up.
    void failed(const quill::SettingsChange& change, const QString& line);

private:
    using Clock = std::chrono::steady_clock;

    struct Pending {
        SettingsChange change;
        QPointer<QObject> context;
        std::function<void()> onSaved;
        Clock::time_point deadline;
    };
    struct Done {
        Pending save;
        SaveResult result;
    };

    class View final : public SettingsStore
    {
    public:
        explicit View(const SettingsSaver& saver) : saver_(saver) {}
        Text Read(TextView application, TextView section, TextView key) const override;
        SaveResult Save(const SettingsChange& change, std::chrono::milliseconds wait) override;

    private:
        const SettingsSaver& saver_;
    };

    // The saver's thread: makes the saves in line, first to last.
    void work();
    // Tries the first save in line until it is made, fails, or is given up.
    // Called with the lock held; the store is asked without it.
    SaveResult make(std::unique_lock<std::mutex>& lock);
    // On the saver's own thread: reports the saves that are done, in order.
    void report();

    SettingsStore& store_;
    std::chrono::milliseconds patience_;
    View view_{*this};

    mutable std::mutex mutex_;
    // Told whenever a save comes, a save is done, or the saver is to end.
    std::condition_variable changed_;
    std::deque<Pending> queue_; // the first is the one being made
    std::deque<Done> done_;
    std::optional<Clock::time_point> lastDeadline_; // set by finish()
    bool ending_ = false;
    std::thread worker_;
};

} // namespace quill

#pragma once

#include "core/settings/settings_store.h"

#include <chrono>
#include <deque>
#include <functional>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace quill
{

// Saves the windows' settings without holding up the window that saves.
//
// A save is made at once when the store is free. While another running copy
// of the program holds the store, it is tried again from the event loop until
// its patience runs out, each try waiting for the store far less than a frame;
// saves are made in the order they came. A save that fails, or that is given
// up, leaves one line on standard error that names the file and the reason,
// for the desktop's journal; the windows show no message.
class SettingsSaver final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPatience{5000};

    explicit SettingsSaver(SettingsStore& store, std::chrono::milliseconds patience = kPatience,
                           QObject* parent = nullptr);

    // Saves the change, now or from the event loop; one without values is
    // no save. onSaved runs once it is saved, unless `context` is gone.
    void save(SettingsChange change, QObject* context, std::function<void()> onSaved);
    // A save is waiting for the store.
    bool pending() const { return !queue_.empty(); }
    // For the end of the program: gives the saves still waiting one more
    // wait for the store, up to the patience in all, then gives up on them.
    // It blocks the thread for that long.
    void finish();

signals:
    void saved(const quill::SettingsChange& change);
    // The line written to standard error for a save that failed or was given up.
    void failed(const quill::SettingsChange& change, const QString& line);

private:
    struct Pending {
        SettingsChange change;
        QPointer<QObject> context;
        std::function<void()> onSaved;
        QDeadlineTimer deadline;
    };

    // Makes the saves in line, first to last, until one has to wait for the store.
    void drain();
    // Tries the first save in line; false when it is to be tried again later.
    bool tryFirst(std::chrono::milliseconds wait, bool lastTry);

    SettingsStore& store_;
    std::chrono::milliseconds patience_;
    std::deque<Pending> queue_;
    QTimer retry_;
};

} // namespace quill

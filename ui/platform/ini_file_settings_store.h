#pragma once

#include "core/settings/settings_store.h"

#include <functional>
#include <QString>

namespace quill
{

// Keeps each application's values in one INI file, <directory>/<application>.ini
// with the name in lower case.
//
// A save never makes the file worse. It takes the lock of the file, a lock
// that the system drops when its holder ends however it ends, so a killed
// copy of the program never holds up the next save; it reads the file afresh
// under the lock, changes only the bytes of the entries it saves, and
// replaces the file atomically, synced to disk before and after the rename.
// A full disk, a crash or a kill leaves the old file or the new one, never a
// mix, and a reader always sees a whole file. A file too large or in a form
// the store cannot edit safely reads as no values and is never replaced.
//
// The folders, the file and the lock file that a save creates are the
// user's alone (rwx------ and rw-------) whatever the umask; those already
// there keep their modes.
//
// The lock keeps two copies' saves from overlapping; it cannot tell a stale
// value from a new one. Only writing the values that a copy changed keeps it
// from undoing another copy's change.
class IniFileSettingsStore final : public SettingsStore
{
public:
    explicit IniFileSettingsStore(QString directory);
    // The store in the user's configuration directory.
    static QString DefaultDirectory();

    Text Read(TextView application, TextView section, TextView key) const override;
    SaveResult Save(const SettingsChange& change, std::chrono::milliseconds wait) override;

    // Called during each save once the new file is written and synced and
    // before it takes the old one's place, with the lock held: the moment at
    // which fault tests stop a save. It is given the values that the new file
    // changes, without those that kept what was stored.
    using CommitHook = std::function<void(const SettingsChange& written)>;
    void setBeforeCommit(CommitHook hook) { beforeCommit_ = std::move(hook); }

    // The file that holds an application's values; empty for a name that is
    // not a plain word, which the store neither reads nor saves.
    QString filePath(TextView application) const;
    // The file beside it whose lock orders the saves. It stays in place: a
    // copy waiting for the lock of a file that another one removed would
    // take a lock that no other copy looks at.
    static QString LockPath(const QString& filePath);

private:
    QString directory_;
    CommitHook beforeCommit_;
};

} // namespace quill

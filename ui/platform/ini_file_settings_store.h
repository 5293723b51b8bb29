#pragma once

#include "core/settings_store.h"

#include <functional>
#include <QString>

namespace quill
{

// Keeps each application's values in one INI file, <directory>/<application>.ini
// with the name in lower case.
//
// A save never makes the file worse. It takes a lock beside the file, so that
// two running copies of the program cannot lose each other's changes; reads
// the file afresh under it; changes only the bytes of its own entry; and
// replaces the file atomically, synced to disk before and after the rename. A
// full disk, a crash or a kill leaves the old file or the new one, never a mix.
// A file too large or in a form the store cannot edit safely reads as no
// values and is never replaced.
class IniFileSettingsStore final : public SettingsStore
{
public:
    explicit IniFileSettingsStore(QString directory);
    // The store in the user's configuration directory.
    static QString DefaultDirectory();

    Text Read(TextView application, TextView section, TextView key) const override;
    bool Save(TextView application, TextView section, TextView key, TextView value) override;

    // Called during each save once the new file is written and synced and
    // before it takes the old one's place, with the lock held: the moment at
    // which fault tests stop a save.
    void setBeforeCommit(std::function<void()> hook) { beforeCommit_ = std::move(hook); }

    // The file that holds an application's values; empty for a name that is
    // not a plain word, which the store neither reads nor saves.
    QString filePath(TextView application) const;

private:
    QString directory_;
    std::function<void()> beforeCommit_;
};

} // namespace quill

#pragma once

#include "settings_store.h"

#include <QString>

namespace quill
{

// Keeps each application's values in one INI file, <directory>/<application>.ini
// with the name in lower case. Every save rewrites the file atomically, so a
// crash or a full disk leaves the old file or the new one, never a mix.
class IniFileSettingsStore final : public SettingsStore
{
public:
    explicit IniFileSettingsStore(QString directory);
    // The store in the user's configuration directory.
    static QString DefaultDirectory();

    Text Read(TextView application, TextView section, TextView key) const override;
    bool Save(TextView application, TextView section, TextView key, TextView value) override;

private:
    QString filePath(TextView application) const;

    QString directory_;
};

} // namespace quill

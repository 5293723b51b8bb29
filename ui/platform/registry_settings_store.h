#pragma once

#include "core/settings/settings_store.h"

#include <string>

namespace quill
{

// Keeps the values in the registry where Visual Basic's own GetSetting and
// SaveSetting keep them: HKEY_CURRENT_USER\<root>\<application>\<section>,
// one REG_SZ value per key. The registry compares the names without regard
// to case, as the store must.
//
// A save writes only the values that differ from what is stored, and writes
// the values of one change together while it holds a lock that every copy of
// the program shares, so two copies never interleave their saves.
class RegistrySettingsStore final : public SettingsStore
{
public:
    static constexpr std::wstring_view kVisualBasicRoot = L"Software\\VB and VBA Program Settings";

    // The store under HKEY_CURRENT_USER\<root>; tests pass a root of their own.
    explicit RegistrySettingsStore(std::wstring root = std::wstring(kVisualBasicRoot));

    Text Read(TextView application, TextView section, TextView key) const override;
    SaveResult Save(const SettingsChange& change, std::chrono::milliseconds wait) override;

    // The key that holds a section's values below HKEY_CURRENT_USER, or empty
    // for a name that is empty or holds a backslash (which would reach into
    // another key).
    std::wstring sectionPath(TextView application, TextView section) const;

private:
    std::wstring root_;
};

} // namespace quill

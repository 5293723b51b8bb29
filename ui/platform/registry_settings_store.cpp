#include "ui/platform/registry_settings_store.h"

#include <optional>
#include <vector>
#include <windows.h>

namespace quill
{

namespace
{

// A settings value is a short number; anything larger was not written by
// this program and reads as no value.
constexpr DWORD kLargestValueBytes = 64 * 1024;
// How long a save waits for another copy's save to finish.
constexpr DWORD kLockWaitMs = 5000;

std::wstring Wide(TextView text)
{
    return std::wstring(text.begin(), text.end());
}

bool IsPlainName(TextView name)
{
    return !name.empty() && name.find(u'\\') == TextView::npos &&
           name.find(u'\0') == TextView::npos;
}

class Key final
{
public:
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key()
    {
        if (key_)
            RegCloseKey(key_);
    }
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The REG_SZ text of a value; nothing when it is missing, of another type or
// too large.
std::optional<Text> ReadValue(HKEY key, const std::wstring& name)
{
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        type != REG_SZ || bytes > kLargestValueBytes)
        return std::nullopt;
    std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD read = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &read) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    data.resize(read / sizeof(wchar_t));
    // A REG_SZ value normally ends with its terminator, but need not.
    const auto end = data.find(L'\0');
    if (end != std::wstring::npos)
        data.resize(end);
    return Text(data.begin(), data.end());
}

// Holds the lock that all copies of the program take around a save.
class SaveLock final
{
public:
    SaveLock() : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\QuillmarshSettingsSave"))
    {
        if (!mutex_)
            return;
        const DWORD waited = WaitForSingleObject(mutex_, kLockWaitMs);
        // An abandoned lock was held by a copy that ended mid-save; each value
        // it wrote is whole, so the save can go on.
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock()
    {
        if (held_)
            ReleaseMutex(mutex_);
        if (mutex_)
            CloseHandle(mutex_);
    }
    bool held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_ = false;
};

} // namespace

RegistrySettingsStore::RegistrySettingsStore(std::wstring root) : root_(std::move(root)) {}

std::wstring RegistrySettingsStore::sectionPath(TextView application, TextView section) const
{
    if (!IsPlainName(application) || !IsPlainName(section))
        return {};
    return root_ + L'\\' + Wide(application) + L'\\' + Wide(section);
}

Text RegistrySettingsStore::Read(TextView application, TextView section, TextView key) const
{
    const std::wstring path = sectionPath(application, section);
    if (path.empty() || key.find(u'\0') != TextView::npos)
        return {};
    Key opened;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, opened.out()) !=
        ERROR_SUCCESS)
        return {};
    return ReadValue(opened.get(), Wide(key)).value_or(Text());
}

bool RegistrySettingsStore::Save(TextView application, TextView section, TextView key,
                                 TextView value)
{
    const Value one{key, value};
    return Save(application, section, std::span(&one, 1));
}

bool RegistrySettingsStore::Save(TextView application, TextView section,
                                 std::span<const Value> values)
{
    const std::wstring path = sectionPath(application, section);
    if (path.empty())
        return false;
    for (const Value& value : values)
        if (value.key.empty() || value.key.find(u'\0') != TextView::npos ||
            value.text.find(u'\0') != TextView::npos)
            return false;
    const SaveLock lock;
    if (!lock.held())
        return false;
    // The values that differ from what is stored; the key is opened for
    // writing only when there are some.
    std::vector<const Value*> changed;
    Key reading;
    const bool exists = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE,
                                      reading.out()) == ERROR_SUCCESS;
    for (const Value& value : values)
        if (!exists || ReadValue(reading.get(), Wide(value.key)) != Text(value.text))
            changed.push_back(&value);
    if (changed.empty())
        return true;
    Key writing;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, writing.out(), nullptr) != ERROR_SUCCESS)
        return false;
    bool saved = true;
    for (const Value* value : changed) {
        const std::wstring name = Wide(value->key);
        const std::wstring text = Wide(value->text);
        const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
        saved =
            RegSetValueExW(writing.get(), name.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS &&
            saved;
    }
    return saved;
}

} // namespace quill

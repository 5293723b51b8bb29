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

std::wstring Wide(TextView text)
{
    return std::wstring(text.begin(), text.end());
}

Text FromWide(std::wstring_view text)
{
    return Text(text.begin(), text.end());
}

bool IsPlainName(TextView name)
{
    return !name.empty() && name.find(u'\\') == TextView::npos &&
           name.find(u'\0') == TextView::npos;
}

// The system's text for an error code.
Text ErrorText(DWORD code)
{
    wchar_t* message = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring text = length ? std::wstring(message, length) : L"error " + std::to_wstring(code);
    LocalFree(message);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return FromWide(text);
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
    return FromWide(data);
}

// Holds the lock that all copies of the program take around a save.
class SaveLock final
{
public:
    explicit SaveLock(std::chrono::milliseconds wait)
        : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\QuillmarshSettingsSave"))
    {
        if (!mutex_)
            return;
        const DWORD waited = WaitForSingleObject(mutex_, static_cast<DWORD>(wait.count()));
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
    bool created() const { return mutex_ != nullptr; }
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

SaveResult RegistrySettingsStore::Save(const SettingsChange& change, std::chrono::milliseconds wait)
{
    const std::wstring path = sectionPath(change.application, change.section);
    const Text where = FromWide(L"HKEY_CURRENT_USER\\" +
                                (path.empty() ? root_ + L'\\' + Wide(change.application) : path));
    auto failed = [&where](Text reason) {
        return SaveResult{SaveResult::Status::Failed, where, std::move(reason)};
    };
    if (path.empty())
        return failed(u"the application or section name is not a plain name");
    for (const SettingsValue& value : change.values)
        if (value.key.empty() || value.key.find(u'\0') != Text::npos ||
            value.text.find(u'\0') != Text::npos)
            return failed(u"a key or value holds a character the registry cannot store");

    const SaveLock lock(wait);
    if (!lock.created())
        return failed(ErrorText(GetLastError()));
    if (!lock.held())
        return SaveResult{SaveResult::Status::Busy, where, u"another copy is saving"};

    // The values that differ from what is stored and that keepIf does not
    // keep; the key is opened for writing only when there are some.
    struct Change {
        const SettingsValue* value;
        std::optional<Text> before;
    };
    std::vector<Change> changed;
    Key reading;
    const bool exists = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE,
                                      reading.out()) == ERROR_SUCCESS;
    for (const SettingsValue& value : change.values) {
        const std::optional<Text> stored =
            exists ? ReadValue(reading.get(), Wide(value.key)) : std::nullopt;
        if (stored == value.text || (stored && value.keepIf && value.keepIf(*stored)))
            continue;
        changed.push_back({&value, stored});
    }
    if (changed.empty())
        return {};
    Key writing;
    const LONG created =
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, writing.out(), nullptr);
    if (created != ERROR_SUCCESS)
        return failed(ErrorText(static_cast<DWORD>(created)));
    auto set = [&writing](TextView key, TextView text) {
        const std::wstring name = Wide(key);
        const std::wstring data = Wide(text);
        const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
        return RegSetValueExW(writing.get(), name.c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(data.c_str()), bytes);
    };
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const LONG result = set(changed[i].value->key, changed[i].value->text);
        if (result == ERROR_SUCCESS)
            continue;
        // The values of one change are saved together or not at all: those
        // already written get their old text back.
        for (std::size_t j = 0; j < i; ++j) {
            if (changed[j].before)
                set(changed[j].value->key, *changed[j].before);
            else
                RegDeleteValueW(writing.get(), Wide(changed[j].value->key).c_str());
        }
        return failed(ErrorText(static_cast<DWORD>(result)));
    }
    return {};
}

} // namespace quill

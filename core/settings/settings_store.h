#pragma once

#include "core/text/text.h"

#include <chrono>
#include <vector>

namespace quill
{

// One value of a save: the text to store under the key. With keepIf, a value
// already stored that passes the test is kept instead, so that a save can fill
// in a missing or damaged value without undoing what another writer stored.
// The store applies the test to the value as it stands inside the save, in
// the same step as the write, so no other writer comes between the two.
struct SettingsValue {
    Text key;
    Text text;
    bool (*keepIf)(TextView stored) = nullptr;

    friend bool operator==(const SettingsValue&, const SettingsValue&) = default;
};

// Values of one section saved together: a reader sees all of them or none.
struct SettingsChange {
    Text application;
    Text section;
    std::vector<SettingsValue> values;

    friend bool operator==(const SettingsChange&, const SettingsChange&) = default;
};

// What became of a save. Busy means that another writer held the store for
// the whole wait, and that the same save may succeed later; Failed that it
// will not. Both leave the stored values as they were and say why: where
// names the file (or other place) that was not saved, reason the cause.
struct SaveResult {
    enum class Status { Saved, Busy, Failed };
    Status status = Status::Saved;
    Text where;
    Text reason;

    bool saved() const { return status == Status::Saved; }
    bool busy() const { return status == Status::Busy; }
};

// The per-user store of text values addressed by application, section and key.
// Names compare without regard to case.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    // The stored text, or the empty text when there is none.
    virtual Text Read(TextView application, TextView section, TextView key) const = 0;
    // Stores every value of the change in one step, each replacing the value
    // of its key whatever its case, and nothing else. Another writer of the
    // same store is waited for at most `wait`; zero tries once.
    virtual SaveResult Save(const SettingsChange& change, std::chrono::milliseconds wait) = 0;
};

// The names under which the four colours live.
namespace settings
{
inline constexpr TextView kApplication = u"QuillApp";
inline constexpr TextView kPadSection = u"S1";
inline constexpr TextView kPadTextColour = u"TxtC";
inline constexpr TextView kPadBackgroundRead = u"TxtBc";
inline constexpr TextView kPadBackgroundWritten = u"TxtBC";
inline constexpr TextView kSwatchSection = u"S2";
inline constexpr TextView kTextSwatch = u"Pic1";
inline constexpr TextView kBackgroundSwatch = u"Pic2";
} // namespace settings

} // namespace quill

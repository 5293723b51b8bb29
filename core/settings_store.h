#pragma once

#include "core/colour_value.h"
#include "core/text.h"

#include <optional>

namespace quill
{

// The per-user store of text values addressed by application, section and key.
// Names compare without regard to case.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    // The stored text, or the empty text when there is none.
    virtual Text Read(TextView application, TextView section, TextView key) const = 0;
    // Stores the text, replacing the value of that key whatever its case.
    // Returns false when the value could not be saved; the old one then stays.
    virtual bool Save(TextView application, TextView section, TextView key, TextView value) = 0;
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

// One colour read from the application's settings: nothing when the value is
// missing, not a number or not a colour.
std::optional<ColourValue> ReadColour(const SettingsStore& store, TextView section, TextView key);
// One colour saved in its signed decimal form; false when the save failed.
bool SaveColour(SettingsStore& store, TextView section, TextView key, ColourValue colour);

} // namespace quill

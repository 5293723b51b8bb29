#pragma once

#include "core/numbers/colour_value.h"
#include "core/settings/settings_store.h"

#include <array>
#include <cstddef>
#include <optional>

namespace quill
{

// The two colours that one window keeps in a section of the settings, with
// what the window knows of each stored value: the colour it read there or
// last saved, or that the value was missing or damaged.
//
// A save then writes only the colours that this window changed, so a second
// running copy's changes stay. A value that was missing or damaged is written
// too, so a first run stores the defaults and a damaged value is replaced,
// unless another copy has stored a good colour there in the meantime.
class SavedColours final
{
public:
    // A key under the name that reads it and the name that writes it; the
    // names differ only in case.
    struct Key {
        TextView read;
        TextView written;
    };

    SavedColours(TextView section, Key first, Key second);

    // Reads colour 0 or 1 of the pair: the stored colour, or nothing when
    // the value is missing or not a colour. `shown` is the colour the window
    // has in that case; what a later save compares with is either.
    std::optional<ColourValue> Read(const SettingsStore& store, std::size_t index,
                                    ColourValue shown);
    // The save that brings the stored pair up to these colours, both values
    // in one change; no values when there is nothing to save.
    SettingsChange Changes(ColourValue first, ColourValue second) const;
    // Notes that a change from Changes was saved.
    void Saved(const SettingsChange& change);

private:
    struct Entry {
        Key key;
        ColourValue known = kBlack;
        bool stored = false; // a colour is stored under the key
    };

    TextView section_;
    std::array<Entry, 2> entries_;
};

} // namespace quill

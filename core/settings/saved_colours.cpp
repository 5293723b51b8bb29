/*
 * Tracks two colours of one settings section, so that a change lists only what needs writing. Read
 * fills an entry from the store, Changes compares the present colours with the entries without
 * altering them, and Saved brings the entries up to date with a change. Until Saved or Read runs,
 * Changes gives the same values for the same colours.
 */
#include "core/settings/saved_colours.h"

#include <algorithm>

namespace quill
{

namespace
{

bool IsColour(TextView stored)
{
    return ColourValue::FromText(stored).has_value();
}

} // namespace

SavedColours::SavedColours(TextView section, Key first, Key second)
    : section_(section), entries_{Entry{first}, Entry{second}}
{
}

std::optional<ColourValue> SavedColours::Read(const SettingsStore& store, std::size_t index,
                                              ColourValue shown)
{
    Entry& entry = entries_.at(index);
    const std::optional<ColourValue> colour =
        ColourValue::FromText(store.Read(settings::kApplication, section_, entry.key.read));
    // Without a valid stored colour the shown one counts as known, yet stored is false, so Changes
    // still lists it, with IsColour attached.
    entry.known = colour.value_or(shown);
    entry.stored = colour.has_value();
    return colour;
}

SettingsChange SavedColours::Changes(ColourValue first, ColourValue second) const
{
    SettingsChange change{Text(settings::kApplication), Text(section_), {}};
    const ColourValue colours[] = {first, second};
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (colours[i] != entry.known)
            change.values.push_back({Text(entry.key.written), colours[i].ToText()});
        else if (!entry.stored)
            change.values.push_back({Text(entry.key.written), colours[i].ToText(), &IsColour});
    }
    return change;
}

void SavedColours::Saved(const SettingsChange& change)
{
    // Values whose key matches no entry, or whose text is not a colour, leave the entries as they
    // were.
    for (const SettingsValue& value : change.values) {
        const auto entry = std::ranges::find(entries_, TextView(value.key),
                                             [](const Entry& e) { return e.key.written; });
        const std::optional<ColourValue> colour = ColourValue::FromText(value.text);
        if (entry != entries_.end() && colour) {
            entry->known = *colour;
            entry->stored = true;
        }
    }
}

} // namespace quill

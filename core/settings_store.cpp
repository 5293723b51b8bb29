/*
 * Turns the stored text of a setting into a colour and back under one fixed application name,
 * leaving the conversion itself to ColourValue.
 */
#include "core/settings_store.h"

namespace quill
{

std::optional<ColourValue> ReadColour(const SettingsStore& store, TextView section, TextView key)
{
    return ColourValue::FromText(store.Read(settings::kApplication, section, key));
}

bool SaveColour(SettingsStore& store, TextView section, TextView key, ColourValue colour)
{
    return store.Save(settings::kApplication, section, key, colour.ToText());
}

} // namespace quill

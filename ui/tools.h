#pragma once

namespace quill
{

class AdvanceTables;
class Alerts;
class AnsiCodePage;
class ColourDialogFactory;
class Pad;
class SettingsSaver;
class SettingsStore;
class TimeText;

// The platform services the program and its tool windows run on.
struct Services {
    // Read from the store; saved through the saver, which never holds up a window.
    SettingsStore& settings;
    SettingsSaver& saver;
    const TimeText& clock;
    const AnsiCodePage& codePage;
    // The user's decimal separator, for the numbers the calculator shows.
    char16_t decimalSeparator;
    ColourDialogFactory& colourDialogs;
    // The advance tables every text box of the run measures with, one per font.
    AdvanceTables& advances;
    // What the program tells the user in a message box.
    Alerts& alerts;
};

} // namespace quill

#pragma once

#include <cstddef>

namespace quill
{

class AnsiCodePage;
class ColourDialogFactory;
class Pad;
class SettingsSaver;
class SettingsStore;
class TimeText;
class ToolWindow;
struct WindowTable;

// Adding a tool takes its window's own files, a value here with its row in
// tools.cpp, its entry in the main menu's table, and its files in CMake.

// The ten tool windows the main window's menu opens. Colours stays last:
// the count below is taken from it.
enum class Tool : unsigned {
    StringMiddle,
    StringAfter,
    StringBefore,
    StartAndLength,
    ReplaceString,
    HexToVbCode,
    TextToVbCode,
    GetCount,
    Calculate,
    Colours,
};
inline constexpr std::size_t kToolCount = static_cast<std::size_t>(Tool::Colours) + 1;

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
};

// A new window of the tool, with its design values, writing to the pad.
ToolWindow* CreateToolWindow(Tool tool, Pad& pad, const Services& services);

// The table the tool's window is built from.
const WindowTable& ToolWindowTable(Tool tool);

} // namespace quill

#pragma once

#include <cstddef>

namespace quill
{

class AnsiCodePage;
class ColourDialogFactory;
class Pad;
class SettingsStore;
class ToolWindow;

// The ten tool windows the main window's menu opens.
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
inline constexpr std::size_t kToolCount = 10;

// What the tool windows work with.
struct ToolContext {
    Pad& pad;
    SettingsStore& settings;
    const AnsiCodePage& codePage;
    char16_t decimalSeparator;
    ColourDialogFactory& colourDialogs;
};

// A new window of the tool, with its design values.
ToolWindow* CreateToolWindow(Tool tool, const ToolContext& context);

} // namespace quill

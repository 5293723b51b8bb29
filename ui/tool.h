#pragma once

#include "core/text/text.h"
#include "core/vb/work_progress.h"
#include "ui/window_table.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace quill
{

class AnsiCodePage;
class Pad;
class ToolWindow;
struct Services;

// The texts of the fields a handler reads, by control name, copied from the
// window when its button was pressed: the handler never sees a widget.
class FieldTexts final
{
public:
    void set(const char* name, Text text);
    // The text of a field that was read; asking for another is a programming error.
    const Text& operator[](std::string_view name) const;
    // The text moved out, for a handler that builds on it in place.
    Text take(std::string_view name);

private:
    std::vector<std::pair<const char*, Text>> texts_;
};

// A text for a field of the window, written back after the handler ran.
struct FieldWrite {
    const char* name;
    Text text;
};

// What a handler makes of its fields: the texts written back, in step order,
// and the block for the pad; no block means nothing is appended.
struct ToolResult {
    std::vector<FieldWrite> writes;
    std::optional<Text> block;
};

// What a handler may use besides its fields: nothing of it changes but the
// progress, which a long handler tells how far it has come and asks whether
// to go on; a handler that is told to stop returns a result with no block.
// padUnits is the pad's size when the button was pressed, for a large block
// to be made with room for the pad to take it over (see BlockRoom).
struct ToolContext {
    const AnsiCodePage& codePage;
    WorkProgress& progress;
    std::size_t padUnits;
};

// A handler: a pure function from the field texts to the write-backs and the
// block. It may run out of memory (std::bad_alloc), and nothing else fails.
// It touches no widget, so it may run on a thread beside the window.
using ToolHandler = ToolResult (*)(FieldTexts fields, const ToolContext& context);

// What a press of the tool's button does.
struct ToolAction {
    const char* button;
    // The fields the handler reads; it writes back only fields among them.
    std::span<const char* const> reads;
    ToolHandler handler;
    // What the press makes, for a message when memory runs out: "the Get Count block".
    TextView making;
    // Whether the handler runs beside the window when its fields are large.
    bool beside = false;
};

// How many units the fields of a tool that runs beside the window hold, at
// least, for its handler to run beside it.
inline constexpr std::size_t kBesideUnits = std::size_t{1} << 20;

// Where the tool's command stands in the main window's menu: the submenu that
// holds it, by name ("" for the menu bar), and its place there, from 1.
struct MenuPlace {
    std::string_view submenu;
    int position;
    TextView caption;
    const char* name;
};

// A field whose design text is given as bytes of the ANSI code page, so that
// it shows as that code page's characters.
struct AnsiDesignText {
    const char* field;
    std::string_view bytes;
};

struct Tool;
// Makes the window of a tool that has behaviour of its own.
using ToolFactory = ToolWindow* (*)(const Tool& tool, Pad& pad, const Services& services);

// One tool: its place in the menu, its window's table, and either the action
// its button runs or, for a tool with behaviour of its own, how its window is
// made.
struct Tool {
    MenuPlace place;
    const WindowTable& window;
    const ToolAction* action = nullptr;
    ToolFactory create = nullptr;
    std::span<const AnsiDesignText> ansiDesign = {};
};

// A new window of the tool with its design values, writing to the pad.
ToolWindow* CreateToolWindow(const Tool& tool, Pad& pad, const Services& services);

} // namespace quill

/*
 * Keeps one row a tool, pairing a function that makes the window with one that returns its layout
 * table, and answers both lookups with the enum value as the index. The order of the rows
 * therefore decides which window opens, and a compile-time check holds it.
 */
#include "ui/tools.h"

#include "ui/calculator/calculator_window.h"
#include "ui/colours/colours_window.h"
#include "ui/packet/packet_windows.h"
#include "ui/parse/parse_windows.h"

#include <array>

namespace quill
{

namespace
{

// What the program knows of each tool: how its window is made and the table
// it is built from. One row a tool, in the order of the enum.
struct ToolEntry {
    Tool tool;
    // A plain function pointer, so a lambda in the table can't capture; what a window needs must
    // come through pad or services.
    ToolWindow* (*create)(Pad& pad, const Services& services);
    const WindowTable& (*table)();
};

template <typename Window> ToolWindow* WithPad(Pad& pad, const Services&)
{
    return new Window(pad);
}

constexpr std::array<ToolEntry, kToolCount> kTools = {{
    {Tool::StringMiddle, &WithPad<StringMiddleWindow>, &StringMiddleWindow::Table},
    {Tool::StringAfter, &WithPad<StringAfterWindow>, &StringAfterWindow::Table},
    {Tool::StringBefore, &WithPad<StringBeforeWindow>, &StringBeforeWindow::Table},
    {Tool::StartAndLength, &WithPad<StartAndLengthWindow>, &StartAndLengthWindow::Table},
    {Tool::ReplaceString, &WithPad<ReplaceStringWindow>, &ReplaceStringWindow::Table},
    {Tool::HexToVbCode, &WithPad<HexToVbCodeWindow>, &HexToVbCodeWindow::Table},
    {Tool::TextToVbCode,
     [](Pad& pad, const Services& services) -> ToolWindow* {
         return new TextToVbCodeWindow(pad, services.codePage);
     },
     &TextToVbCodeWindow::Table},
    {Tool::GetCount, &WithPad<GetCountWindow>, &GetCountWindow::Table},
    {Tool::Calculate,
     [](Pad& pad, const Services& services) -> ToolWindow* {
         return new CalculatorWindow(pad, services.decimalSeparator);
     },
     &CalculatorWindow::Table},
    {Tool::Colours,
     [](Pad& pad, const Services& services) -> ToolWindow* {
         return new ColoursWindow(pad, services);
     },
     &ColoursWindow::Table},
}};

// A row left out at the end is zero-filled: its tool is 0 where the index is 9, so the check fails
// for that too.
constexpr bool InEnumOrder()
{
    for (std::size_t i = 0; i < kTools.size(); ++i)
        if (kTools[i].tool != static_cast<Tool>(i))
            return false;
    return true;
}
static_assert(InEnumOrder(), "one row a tool, in the order of the enum");

} // namespace

// Indexes without a range check, so tool must be an enumerator. The window has no parent and
// deletes itself when closed, so a pointer kept past that dangles.
ToolWindow* CreateToolWindow(Tool tool, Pad& pad, const Services& services)
{
    return kTools[static_cast<std::size_t>(tool)].create(pad, services);
}

const WindowTable& ToolWindowTable(Tool tool)
{
    return kTools[static_cast<std::size_t>(tool)].table();
}

} // namespace quill

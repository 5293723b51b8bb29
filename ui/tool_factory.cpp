/*
 * Turns a Tool value into its window through two parallel switches: one makes the window on the
 * heap, the other returns the layout table without making a window. A new tool needs a case in
 * both. Neither switch has a default, so a compiler that warns of unhandled enumerators can point
 * out a missing case.
 */
#include "ui/calculator/calculator_window.h"
#include "ui/colours/colours_window.h"
#include "ui/packet/packet_windows.h"
#include "ui/parse/parse_windows.h"
#include "ui/tools.h"

namespace quill
{

ToolWindow* CreateToolWindow(Tool tool, Pad& pad, const Services& services)
{
    switch (tool) {
    case Tool::StringMiddle:
        return new StringMiddleWindow(pad);
    case Tool::StringAfter:
        return new StringAfterWindow(pad);
    case Tool::StringBefore:
        return new StringBeforeWindow(pad);
    case Tool::StartAndLength:
        return new StartAndLengthWindow(pad);
    case Tool::ReplaceString:
        return new ReplaceStringWindow(pad);
    case Tool::HexToVbCode:
        return new HexToVbCodeWindow(pad);
    case Tool::TextToVbCode:
        return new TextToVbCodeWindow(pad, services.codePage);
    case Tool::GetCount:
        return new GetCountWindow(pad);
    case Tool::Calculate:
        return new CalculatorWindow(pad, services.decimalSeparator);
    case Tool::Colours:
        return new ColoursWindow(pad, services.settings, services.colourDialogs);
    }
    // Reached only by a value that matches no case; the caller then gets null.
    return nullptr;
}

const WindowTable& ToolWindowTable(Tool tool)
{
    switch (tool) {
    case Tool::StringMiddle:
        return StringMiddleWindow::Table();
    case Tool::StringAfter:
        return StringAfterWindow::Table();
    case Tool::StringBefore:
        return StringBeforeWindow::Table();
    case Tool::StartAndLength:
        return StartAndLengthWindow::Table();
    case Tool::ReplaceString:
        return ReplaceStringWindow::Table();
    case Tool::HexToVbCode:
        return HexToVbCodeWindow::Table();
    case Tool::TextToVbCode:
        return TextToVbCodeWindow::Table();
    case Tool::GetCount:
        return GetCountWindow::Table();
    case Tool::Calculate:
        return CalculatorWindow::Table();
    case Tool::Colours:
        return ColoursWindow::Table();
    }
    // A reference can't be null, so a value outside the cases breaks this function's precondition,
    // and reaching here is undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace quill

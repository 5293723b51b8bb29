#include "calculator/calculator_window.h"
#include "colours/colours_window.h"
#include "packet/packet_windows.h"
#include "parse/parse_windows.h"
#include "tools.h"

namespace quill
{

ToolWindow* CreateToolWindow(Tool tool, const ToolContext& context)
{
    switch (tool) {
    case Tool::StringMiddle:
        return new StringMiddleWindow(context.pad);
    case Tool::StringAfter:
        return new StringAfterWindow(context.pad);
    case Tool::StringBefore:
        return new StringBeforeWindow(context.pad);
    case Tool::StartAndLength:
        return new StartAndLengthWindow(context.pad);
    case Tool::ReplaceString:
        return new ReplaceStringWindow(context.pad);
    case Tool::HexToVbCode:
        return new HexToVbCodeWindow(context.pad);
    case Tool::TextToVbCode:
        return new TextToVbCodeWindow(context.pad, context.codePage);
    case Tool::GetCount:
        return new GetCountWindow(context.pad);
    case Tool::Calculate:
        return new CalculatorWindow(context.pad, context.decimalSeparator);
    case Tool::Colours:
        return new ColoursWindow(context.pad, context.settings, context.colourDialogs);
    }
    return nullptr;
}

} // namespace quill

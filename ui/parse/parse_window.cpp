#include "ui/parse/parse_window.h"

#include "core/steps.h"
#include "core/text/pad.h"
#include "core/vb/escape_quotes.h"

#include <QPushButton>

namespace quill
{

ParseWindow::ParseWindow(const ParseTool& tool, Pad& pad, AdvanceTables& tables)
    : ToolWindow(tool.window, tables), tool_(tool), pad_(pad)
{
    connect(button(tool.button), &QPushButton::clicked, this, &ParseWindow::ok);
}

void ParseWindow::ok()
{
    // 1. Each literal field, in escape order, gets its quotes doubled.
    for (const char* field : tool_.literalFields)
        Step([&] { setFieldText(field, EscapeQuotes(fieldText(field))); });
    // 2. The snippet from the fields as they now stand.
    Text block;
    Step([&] { block = tool_.build(*this); });
    // 3. Onto the pad.
    Step([&] { pad_.AppendBlock(block); });
}

} // namespace quill

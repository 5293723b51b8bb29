#include "parse_window.h"

#include "escape_quotes.h"
#include "pad.h"
#include "steps.h"

#include <QPushButton>

namespace quill
{

ParseWindow::ParseWindow(const ParseToolSpec& spec, Pad& pad)
    : ToolWindow(spec.window), spec_(spec), pad_(pad)
{
    connect(button(spec.button), &QPushButton::clicked, this, &ParseWindow::ok);
}

void ParseWindow::ok()
{
    // 1. Each literal field, in escape order, gets its quotes doubled.
    for (const char* field : spec_.literalFields)
        Step([&] { setFieldText(field, EscapeQuotes(fieldText(field))); });
    // 2. The snippet from the fields as they now stand.
    Text block;
    Step([&] { block = spec_.build(*this); });
    // 3. Onto the pad.
    Step([&] { pad_.AppendBlock(block); });
}

} // namespace quill

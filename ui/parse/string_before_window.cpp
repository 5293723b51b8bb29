#include "parse_snippets.h"
#include "parse_windows.h"

namespace quill
{

namespace
{

using enum ControlKind;

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Data:", 120, 120, 615, 255, 0},
    {LineEdit, "Text1", u"Text1.Text", 840, 120, 2175, 285, 3, "Label1"},
    {Button, "Command1", u"OK", 3120, 120, 735, 255, 6},
    {Label, "Label2", u"String:", 120, 480, 615, 255, 1},
    {LineEdit, "Text2", u"\">", 840, 480, 3015, 285, 4, "Label2"},
    {Label, "Label3", u"Data To:", 120, 840, 735, 255, 2},
    {LineEdit, "Text3", u"Text2.Text", 840, 840, 3015, 285, 5, "Label3"},
};

constexpr const char* kLiteralFields[] = {"Text2"};

const ParseTool kTool{
    {"Form4", u"String Before", 3975, 1260, kControls},
    "Command1",
    kLiteralFields,
    [](const ToolWindow& f) {
        return StringBeforeSnippet(f.fieldText("Text1"), f.fieldText("Text2"),
                                   f.fieldText("Text3"));
    },
};

} // namespace

StringBeforeWindow::StringBeforeWindow(Pad& pad) : ParseWindow(kTool, pad) {}

} // namespace quill

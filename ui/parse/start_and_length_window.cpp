#include "parse_snippets.h"
#include "parse_windows.h"

namespace quill
{

namespace
{

using enum ControlKind;

constexpr ControlRow kControls[] = {
    {Label, "Label3", u"Data:", 120, 120, 495, 255, 4},
    {LineEdit, "Text3", u"Text1.Text", 960, 120, 1455, 285, 5, "Label3"},
    {Button, "Command1", u"OK", 2520, 120, 495, 255, 6},
    {Label, "Label1", u"Start:", 120, 480, 495, 255, 0},
    {LineEdit, "Text1", u"1", 960, 480, 615, 285, 2, "Label1"},
    {Label, "Label2", u"Length:", 1800, 480, 615, 255, 1},
    {LineEdit, "Text2", u"2", 2400, 480, 615, 285, 3, "Label2"},
    {Label, "Label4", u"Data To:", 120, 840, 855, 255, 7},
    {LineEdit, "Text4", u"Text2.Text", 960, 840, 2055, 285, 8, "Label4"},
};

// Every field is an expression: nothing is escaped or written back.
constexpr std::span<const char* const> kLiteralFields{};

const ParseTool kTool{
    {"Form5", u"Start And Length", 3150, 1245, kControls},
    "Command1",
    kLiteralFields,
    [](const ToolWindow& f) {
        return StartAndLengthSnippet(f.fieldText("Text3"), f.fieldText("Text1"),
                                     f.fieldText("Text2"), f.fieldText("Text4"));
    },
};

} // namespace

StartAndLengthWindow::StartAndLengthWindow(Pad& pad) : ParseWindow(kTool, pad) {}

} // namespace quill

#include "parse_snippets.h"
#include "parse_windows.h"

namespace quill
{

namespace
{

using enum ControlKind;

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Data:", 120, 120, 495, 255, 0},
    {LineEdit, "Text1", u"Text1.Text", 960, 120, 1575, 285, 4, "Label1"},
    {Button, "Command1", u"OK", 2640, 120, 495, 255, 8},
    {Label, "Label2", u"String:", 120, 480, 495, 255, 1},
    {LineEdit, "Text2", u"lol", 960, 480, 2175, 285, 5, "Label2"},
    {Label, "Label3", u"String To:", 120, 840, 735, 255, 2},
    {LineEdit, "Text3", u"hi", 960, 840, 2175, 285, 6, "Label3"},
    {Label, "Label4", u"Data To:", 120, 1200, 735, 255, 3},
    {LineEdit, "Text4", u"Text2.Text", 960, 1200, 2175, 285, 7, "Label4"},
};

constexpr const char* kLiteralFields[] = {"Text2", "Text3"};

const ParseTool kTool{
    {"Form6", u"Replace String", 3255, 1605, kControls},
    "Command1",
    kLiteralFields,
    [](const ToolWindow& f) {
        return ReplaceStringSnippet(f.fieldText("Text1"), f.fieldText("Text2"),
                                    f.fieldText("Text3"), f.fieldText("Text4"));
    },
};

} // namespace

ReplaceStringWindow::ReplaceStringWindow(Pad& pad) : ParseWindow(kTool, pad) {}

} // namespace quill

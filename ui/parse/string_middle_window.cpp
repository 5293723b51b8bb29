/*
 * Describes the String Middle window as data: kTool joins the control rows, the OK button's name,
 * the fields taken as literals and a lambda that builds the snippet from the window's texts.
 * StringMiddleWindow only hands kTool and the pad to its base class.
 */
#include "parse_snippets.h"
#include "parse_windows.h"

namespace quill
{

namespace
{

using enum ControlKind;

// These names are written out again in kLiteralFields and in the lambda, and the compiler won't
// notice a mismatch, so rename them everywhere together.
constexpr ControlRow kControls[] = {
    {Label, "Label3", u"Data:", 120, 120, 495, 255, 5},
    {LineEdit, "Text3", u"Text1.Text", 1200, 120, 2295, 285, 6, "Label3"},
    {Button, "Command2", u"OK", 3600, 120, 735, 255, 4},
    {Label, "Label1", u"String Before:", 120, 480, 1095, 255, 0},
    {LineEdit, "Text1", u"<", 1200, 480, 3135, 285, 1, "Label1"},
    {Label, "Label2", u"String After:", 120, 840, 975, 255, 2},
    {LineEdit, "Text2", u">", 1200, 840, 3135, 285, 3, "Label2"},
    {Label, "Label4", u"Data To:", 120, 1200, 855, 255, 7},
    {LineEdit, "Text4", u"Text2.Text", 1200, 1200, 3135, 285, 8, "Label4"},
};

constexpr const char* kLiteralFields[] = {"Text1", "Text2"};

const ParseTool kTool{
    {"Form2", u"String Middle", 4455, 1605, kControls},
    "Command2",
    kLiteralFields,
    [](const ToolWindow& f) {
        return StringMiddleSnippet(f.fieldText("Text3"), f.fieldText("Text1"), f.fieldText("Text2"),
                                   f.fieldText("Text4"));
    },
};

} // namespace

StringMiddleWindow::StringMiddleWindow(Pad& pad) : ParseWindow(kTool, pad) {}

} // namespace quill

/*
 * Builds the String Before window from one constant ParseTool. The constructor hands the tool to
 * ParseWindow, Table() exposes its window part, and the tool's function turns the three field
 * texts into a snippet.
 */
#include "core/parse_snippets.h"
#include "ui/parse/parse_windows.h"

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handler.
constexpr const char* kData = "Text1";
constexpr const char* kString = "Text2";
constexpr const char* kDataTo = "Text3";
constexpr const char* kOk = "Command1";

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Data:", 120, 120, 615, 255, 0},
    {LineEdit, kData, u"Text1.Text", 840, 120, 2175, 285, 3, "Label1", kDataHint},
    {Button, kOk, u"OK", 3120, 120, 735, 255, 6},
    {Label, "Label2", u"String:", 120, 480, 615, 255, 1},
    {LineEdit, kString, u"\">", 840, 480, 3015, 285, 4, "Label2",
     u"The marker; the snippet takes everything before it. OK doubles its quotes and writes them "
     u"back"},
    {Label, "Label3", u"Data To:", 120, 840, 735, 255, 2},
    {LineEdit, kDataTo, u"Text2.Text", 840, 840, 3015, 285, 5, "Label3",
     u"Where the start goes, such as Text2.Text"},
};

// Only the marker is literal text. Its starting value "> has its quote doubled and becomes "">,
// while the other two fields are expressions and keep their quotes as typed.
constexpr const char* kLiteralFields[] = {kString};

const ParseTool kTool{
    {"Form4", u"String Before", 3975, 1260, kControls},
    kOk,
    kLiteralFields,
    [](const ToolWindow& f) {
        return StringBeforeSnippet(f.fieldText(kData), f.fieldText(kString), f.fieldText(kDataTo));
    },
};

} // namespace

StringBeforeWindow::StringBeforeWindow(Pad& pad) : ParseWindow(kTool, pad) {}

// Refers into the constant kTool, so it needs no window to exist.
const WindowTable& StringBeforeWindow::Table()
{
    return kTool.window;
}

} // namespace quill

/*
 * Describes the window that builds a snippet for taking a piece of text by position. The ParseTool
 * joins the control table to the OK button and to a function that reads the four fields and hands
 * their texts to StartAndLengthSnippet.
 */
#include "core/vb/parse_snippets.h"
#include "ui/parse/parse_window.h"

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handler.
constexpr const char* kData = "Text3";
constexpr const char* kStart = "Text1";
constexpr const char* kLength = "Text2";
constexpr const char* kDataTo = "Text4";
constexpr const char* kOk = "Command1";

// With the starting values 1 and 2, the piece is the first two characters of Text1.Text. Each box
// row also names its label's row, so a renamed label must change in both.
constexpr ControlRow kControls[] = {
    {Label, "Label3", u"Data:", 120, 120, 495, 255, 4},
    {SingleLineBox, kData, u"Text1.Text", 960, 120, 1455, 285, 5, "Label3", kDataHint},
    {Button, kOk, u"OK", 2520, 120, 495, 255, 6},
    {Label, "Label1", u"Start:", 120, 480, 495, 255, 0},
    {SingleLineBox, kStart, u"1", 960, 480, 615, 285, 2, "Label1",
     u"Where the piece starts, the first character being 1; any VB expression"},
    {Label, "Label2", u"Length:", 1800, 480, 615, 255, 1},
    {SingleLineBox, kLength, u"2", 2400, 480, 615, 285, 3, "Label2",
     u"How many characters the piece has; any VB expression"},
    {Label, "Label4", u"Data To:", 120, 840, 855, 255, 7},
    {SingleLineBox, kDataTo, u"Text2.Text", 960, 840, 2055, 285, 8, "Label4",
     u"Where the piece goes, such as Text2.Text"},
};

// Every field is an expression: nothing is escaped or written back.
constexpr std::span<const char* const> kLiteralFields{};

} // namespace

// The arguments go in the order data, start, length, target, which is not the order of the control
// names: data is Text3, start is Text1.
const ParseTool kStartAndLengthTool{
    {"Form5", u"Start And Length", 3150, 1245, kControls},
    kOk,
    kLiteralFields,
    [](const ToolWindow& f) {
        return StartAndLengthSnippet(f.fieldText(kData), f.fieldText(kStart), f.fieldText(kLength),
                                     f.fieldText(kDataTo));
    },
};

} // namespace quill

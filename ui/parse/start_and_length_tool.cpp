// Start And Length: the piece that starts at a position and has a length.
#include "core/vb/parse_snippets.h"
#include "ui/parse/parse_tool.h"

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

constexpr WindowTable kWindow{"Form5", u"Start And Length", 3150, 1245, kControls};

constexpr const char* kReads[] = {kData, kStart, kLength, kDataTo};

// Every field is an expression: nothing is escaped or written back.
ToolResult Ok(FieldTexts fields, const ToolContext&)
{
    return {{},
            StartAndLengthSnippet(fields[kData], fields[kStart], fields[kLength], fields[kDataTo])};
}

constexpr ToolAction kAction{kOk, kReads, &Ok, u"the Start And Length snippet"};

} // namespace

extern const Tool kStartAndLengthTool{
    {"mnuprse", 4, u"Start And Length", "mnustrnlnght"}, kWindow, &kAction};

} // namespace quill

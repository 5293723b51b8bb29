// String Middle: the text between two markers.
#include "core/vb/parse_snippets.h"
#include "ui/parse/parse_tool.h"

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handler.
constexpr const char* kData = "Text3";
// The numbers in the names don't follow the layout: the data box in the top row is Text3, while
// the markers below it are Text1 and Text2.
constexpr const char* kStringBefore = "Text1";
constexpr const char* kStringAfter = "Text2";
constexpr const char* kDataTo = "Text4";
constexpr const char* kOk = "Command2";

// A box's row repeats the name of the label beside it, so renaming a label means changing both
// rows.
constexpr ControlRow kControls[] = {
    {Label, "Label3", u"Data:", 120, 120, 495, 255, 5},
    {SingleLineBox, kData, u"Text1.Text", 1200, 120, 2295, 285, 6, "Label3", kDataHint},
    {Button, kOk, u"OK", 3600, 120, 735, 255, 4},
    {Label, "Label1", u"String Before:", 120, 480, 1095, 255, 0},
    {SingleLineBox, kStringBefore, u"<", 1200, 480, 3135, 285, 1, "Label1",
     u"The text just before the piece you want; OK doubles its quotes and writes them back"},
    {Label, "Label2", u"String After:", 120, 840, 975, 255, 2},
    {SingleLineBox, kStringAfter, u">", 1200, 840, 3135, 285, 3, "Label2",
     u"The text just after the piece you want; OK doubles its quotes and writes them back"},
    {Label, "Label4", u"Data To:", 120, 1200, 855, 255, 7},
    {SingleLineBox, kDataTo, u"Text2.Text", 1200, 1200, 3135, 285, 8, "Label4",
     u"Where the piece goes, such as Text2.Text"},
};

constexpr WindowTable kWindow{"Form2", u"String Middle", 4455, 1605, kControls};

// Just the two markers become string literals. The data and target boxes hold VB expressions such
// as Text1.Text, where doubling a quote would change the code.
constexpr const char* kLiteralFields[] = {kStringBefore, kStringAfter};
// The same four names that Ok looks up in its fields; keep the two in step.
constexpr const char* kReads[] = {kData, kStringBefore, kStringAfter, kDataTo};

ToolResult Ok(FieldTexts fields, const ToolContext&)
{
    ToolResult result = EscapeLiteralFields(fields, kLiteralFields);
    // The order is data, marker before, marker after, target. With the starting texts, a<b>c in
    // Text1.Text puts b into Text2.Text.
    result.block = StringMiddleSnippet(fields[kData], fields[kStringBefore], fields[kStringAfter],
                                       fields[kDataTo]);
    return result;
}

constexpr ToolAction kAction{kOk, kReads, &Ok, u"the String Middle snippet"};

} // namespace

extern const Tool kStringMiddleTool{{"mnuprse", 1, u"String Middle", "mnus2s"}, kWindow, &kAction};

} // namespace quill

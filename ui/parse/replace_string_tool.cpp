// Replace String: every occurrence of one text replaced by another.
#include "core/vb/parse_snippets.h"
#include "ui/parse/parse_tool.h"

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handler.
constexpr const char* kData = "Text1";
constexpr const char* kString = "Text2";
constexpr const char* kStringTo = "Text3";
constexpr const char* kDataTo = "Text4";
constexpr const char* kOk = "Command1";

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Data:", 120, 120, 495, 255, 0},
    {SingleLineBox, kData, u"Text1.Text", 960, 120, 1575, 285, 4, "Label1", kDataHint},
    {Button, kOk, u"OK", 2640, 120, 495, 255, 8},
    {Label, "Label2", u"String:", 120, 480, 495, 255, 1},
    {SingleLineBox, kString, u"lol", 960, 480, 2175, 285, 5, "Label2",
     u"The text to replace; OK doubles its quotes and writes them back"},
    {Label, "Label3", u"String To:", 120, 840, 735, 255, 2},
    {SingleLineBox, kStringTo, u"hi", 960, 840, 2175, 285, 6, "Label3",
     u"The text to put in its place; OK doubles its quotes and writes them back"},
    {Label, "Label4", u"Data To:", 120, 1200, 735, 255, 3},
    {SingleLineBox, kDataTo, u"Text2.Text", 960, 1200, 2175, 285, 7, "Label4",
     u"Where the result goes, such as Text2.Text"},
};

constexpr WindowTable kWindow{"Form6", u"Replace String", 3255, 1605, kControls};

constexpr const char* kLiteralFields[] = {kString, kStringTo};
constexpr const char* kReads[] = {kData, kString, kStringTo, kDataTo};

ToolResult Ok(FieldTexts fields, const ToolContext&)
{
    ToolResult result = EscapeLiteralFields(fields, kLiteralFields);
    result.block =
        ReplaceStringSnippet(fields[kData], fields[kString], fields[kStringTo], fields[kDataTo]);
    return result;
}

constexpr ToolAction kAction{kOk, kReads, &Ok, u"the Replace String snippet"};

} // namespace

extern const Tool kReplaceStringTool{
    {"mnuprse", 5, u"Replace String", "mnurplestr"}, kWindow, &kAction};

} // namespace quill

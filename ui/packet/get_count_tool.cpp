// Get Count: the number of characters of a text.
#include "core/vb/count_block.h"
#include "ui/tool.h"

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handler.
constexpr const char* kText = "Text1";
constexpr const char* kGet = "Command1";

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Text:", 120, 120, 495, 255, 1},
    {SingleLineBox, kText, u"12345", 600, 120, 2895, 285, 0, "Label1",
     u"The text whose characters are counted, spaces included"},
    {Button, kGet, u"Get", 3600, 120, 495, 255, 2},
};

constexpr WindowTable kWindow{"Form9", u"Get Count", 4215, 510, kControls};

constexpr const char* kReads[] = {kText};

// One step: read, count and build; the field is never written.
ToolResult Get(FieldTexts fields, const ToolContext&)
{
    return {{}, CountBlock(fields[kText])};
}

constexpr ToolAction kAction{kGet, kReads, &Get, u"the Get Count block", true};

} // namespace

extern const Tool kGetCountTool{
    {"mnupacktcoding", 3, u"Get Count", "mnugetcount"}, kWindow, &kAction};

} // namespace quill

// Hex To vb Code: hex digit pairs, tidied, become a chain of Chr(&H..) links.
#include "core/vb/packet_coding.h"
#include "ui/tool.h"

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handler.
constexpr const char* kHex = "Text1";
constexpr const char* kOk = "Command1";

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Hex:", 120, 120, 375, 255, 0},
    {CentredLabel, "Label2", u"All Hex Codes Must Be 2 Chr's Long", 720, 120, 3135, 255, 1},
    {MultiLineBox, kHex, u"00 0C 0A 0D 00-80-00\r\n", 120, 480, 4455, 2055, 2, "Label1",
     u"Hex bytes, two digits each, such as 0D 0A; OK takes out spaces, dashes and line breaks",
     "Label2"},
    {Button, kOk, u"OK", 4080, 120, 495, 255, 3},
};

constexpr WindowTable kWindow{"Form7", u"Hex To vb Code", 4695, 2670, kControls};

constexpr const char* kReads[] = {kHex};

ToolResult Ok(FieldTexts fields, const ToolContext& context)
{
    const std::size_t before = fields[kHex].size();
    // Empties the chain, tidies the field and builds the chain and its block;
    // work that is stopped gives nothing.
    std::optional<CodedField> made =
        HexToVbCode(fields.take(kHex), context.progress, context.padUnits);
    if (!made)
        return {};
    CodedField& coded = *made;
    ToolResult result{{}, std::move(coded.block)};
    // Tidying only takes characters out, so an unchanged size is an unchanged
    // field, which is not rewritten: a large paste stays as it is.
    if (coded.field.size() != before)
        result.writes.push_back({kHex, std::move(coded.field)});
    return result;
}

constexpr ToolAction kAction{kOk, kReads, &Ok, u"the Hex To vb Code block", true};

} // namespace

extern const Tool kHexToVbCodeTool{
    {"mnupacktcoding", 1, u"Hex To vb Code", "mnuhxtovbcode"}, kWindow, &kAction};

} // namespace quill

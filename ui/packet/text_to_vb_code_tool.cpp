// Text To vb Code: every character becomes a Chr link with its ANSI code.
#include "core/vb/packet_coding.h"
#include "ui/tool.h"

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handler.
constexpr const char* kText = "Text1";
constexpr const char* kOk = "Command1";

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Text:", 120, 120, 495, 255, 2},
    {MultiLineBox, kText, u"", 120, 480, 4455, 2055, 1, "Label1",
     u"The text to rebuild; each character becomes Chr with its ANSI code, line breaks are taken "
     u"out"},
    {Button, kOk, u"OK", 4080, 120, 495, 255, 0},
};

constexpr WindowTable kWindow{"Form8", u"Text To vb Code", 4695, 2670, kControls};

// The design text is given by its ANSI codes, so it shows as this code
// page's characters: "!À€ À€0À€" and a line break in Windows-1252.
constexpr AnsiDesignText kDesign[] = {{kText, "\x21\xC0\x80\x20\xC0\x80\x30\xC0\x80\r\n"}};

constexpr const char* kReads[] = {kText};

ToolResult Ok(FieldTexts fields, const ToolContext& context)
{
    const std::size_t before = fields[kText].size();
    // Empties the chain, tidies the field and builds the chain and its block.
    // Work that is stopped gives nothing.
    std::optional<CodedField> made =
        TextToVbCode(fields.take(kText), context.codePage, context.progress, context.padUnits);
    if (!made)
        return {};
    CodedField& coded = *made;
    ToolResult result{{}, std::move(coded.block)};
    // Tidying only takes characters out, so an unchanged size is an unchanged
    // field, which is not rewritten: a large paste stays as it is.
    if (coded.field.size() != before)
        result.writes.push_back({kText, std::move(coded.field)});
    return result;
}

constexpr ToolAction kAction{kOk, kReads, &Ok, u"the Text To vb Code block", true};

} // namespace

extern const Tool kTextToVbCodeTool{
    {"mnupacktcoding", 2, u"Text To vb Code", "mnutxrtovc"}, kWindow, &kAction, nullptr, kDesign};

} // namespace quill

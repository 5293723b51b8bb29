#include "core/steps.h"
#include "core/text/pad.h"
#include "core/vb/packet_coding.h"
#include "ui/packet/packet_windows.h"

#include <QPushButton>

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
constexpr std::string_view kDesignBytes = "\x21\xC0\x80\x20\xC0\x80\x30\xC0\x80\r\n";

} // namespace

TextToVbCodeWindow::TextToVbCodeWindow(Pad& pad, const AnsiCodePage& codePage,
                                       AdvanceTables& tables)
    : ToolWindow(kWindow, tables), pad_(pad), codePage_(codePage)
{
    setFieldText(kText, codePage_.Decode(kDesignBytes));
    connect(button(kOk), &QPushButton::clicked, this, &TextToVbCodeWindow::ok);
}

void TextToVbCodeWindow::ok()
{
    Text field = fieldText(kText);
    const std::size_t before = field.size();
    // Empties the chain, tidies the field and builds the chain and its block.
    CodedField coded = TextToVbCode(std::move(field), codePage_);
    // Tidying only takes characters out, so an unchanged size is an unchanged
    // field, which is not rewritten: a large paste stays as it is.
    Step([&] {
        if (coded.field.size() != before)
            setFieldText(kText, coded.field);
    });
    Step([&] {
        if (coded.block)
            pad_.AppendBlock(*coded.block);
    });
}

} // namespace quill

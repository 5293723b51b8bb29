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
constexpr const char* kHex = "Text1";
constexpr const char* kOk = "Command1";

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Hex:", 120, 120, 375, 255, 0},
    {CentredLabel, "Label2", u"All Hex Codes Must Be 2 Chr's Long", 720, 120, 3135, 255, 1},
    {MultiLineBox, kHex, u"00 0C 0A 0D 00-80-00\r\n", 120, 480, 4455, 2055, 2, "Label1",
     u"Hex bytes, two digits each, such as 0D 0A; OK takes out spaces, dashes and line breaks"},
    {Button, kOk, u"OK", 4080, 120, 495, 255, 3},
};

constexpr WindowTable kWindow{"Form7", u"Hex To vb Code", 4695, 2670, kControls};

} // namespace

HexToVbCodeWindow::HexToVbCodeWindow(Pad& pad, AdvanceTables& tables)
    : ToolWindow(kWindow, tables), pad_(pad)
{
    connect(button(kOk), &QPushButton::clicked, this, &HexToVbCodeWindow::ok);
}

void HexToVbCodeWindow::ok()
{
    Text field = fieldText(kHex);
    const std::size_t before = field.size();
    // Empties the chain, tidies the field and builds the chain and its block.
    CodedField coded = HexToVbCode(std::move(field));
    // Tidying only takes characters out, so an unchanged size is an unchanged
    // field, which is not rewritten: a large paste stays as it is.
    Step([&] {
        if (coded.field.size() != before)
            setFieldText(kHex, coded.field);
    });
    Step([&] {
        if (coded.block)
            pad_.AppendBlock(*coded.block);
    });
}

} // namespace quill

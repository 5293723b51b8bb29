#include "chr_chain.h"
#include "field_tidy.h"
#include "packet_tidy.h"
#include "packet_windows.h"
#include "pad.h"
#include "steps.h"

#include <QPushButton>

namespace quill
{

namespace
{

using enum ControlKind;

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"Hex:", 120, 120, 375, 255, 0},
    {CentredLabel, "Label2", u"All Hex Codes Must Be 2 Chr's Long", 720, 120, 3135, 255, 1},
    {MultiLineEdit, "Text1", u"00 0C 0A 0D 00-80-00\r\n", 120, 480, 4455, 2055, 2, "Label1"},
    {Button, "Command1", u"OK", 4080, 120, 495, 255, 3},
};

constexpr WindowTable kWindow{"Form7", u"Hex To vb Code", 4695, 2670, kControls};

} // namespace

HexToVbCodeWindow::HexToVbCodeWindow(Pad& pad) : ToolWindow(kWindow), pad_(pad)
{
    connect(button("Command1"), &QPushButton::clicked, this, &HexToVbCodeWindow::ok);
}

void HexToVbCodeWindow::ok()
{
    Step([&] { hdata_.clear(); });
    for (TextView what : kHexTidySteps)
        Step([&] { RemoveFromField(*this, "Text1", what); });
    Step([&] { HexChrChain(fieldText("Text1"), hdata_); });
    Step([&] { pad_.AppendBlock(ChainBlock(u"Hex To vb Code:", hdata_)); });
}

} // namespace quill

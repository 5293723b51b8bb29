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
    {Label, "Label1", u"Text:", 120, 120, 495, 255, 2},
    {MultiLineEdit, "Text1", u"", 120, 480, 4455, 2055, 1, "Label1"},
    {Button, "Command1", u"OK", 4080, 120, 495, 255, 0},
};

constexpr WindowTable kWindow{"Form8", u"Text To vb Code", 4695, 2670, kControls};

// The design text is given by its ANSI codes, so it shows as this code
// page's characters: "!À€ À€0À€" and a line break in Windows-1252.
constexpr std::string_view kDesignBytes = "\x21\xC0\x80\x20\xC0\x80\x30\xC0\x80\r\n";

} // namespace

TextToVbCodeWindow::TextToVbCodeWindow(Pad& pad, const AnsiCodePage& codePage)
    : ToolWindow(kWindow), pad_(pad), codePage_(codePage)
{
    setFieldText("Text1", codePage_.Decode(kDesignBytes));
    connect(button("Command1"), &QPushButton::clicked, this, &TextToVbCodeWindow::ok);
}

void TextToVbCodeWindow::ok()
{
    Step([&] { hdata_.clear(); });
    for (TextView what : kTextTidySteps)
        Step([&] { RemoveFromField(*this, "Text1", what); });
    Step([&] { TextChrChain(fieldText("Text1"), hdata_, codePage_); });
    Step([&] { pad_.AppendBlock(ChainBlock(u"Text To vb Code:", hdata_)); });
}

} // namespace quill

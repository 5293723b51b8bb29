#include "core/chr_chain.h"
#include "core/packet_tidy.h"
#include "core/pad.h"
#include "core/steps.h"
#include "ui/packet/field_tidy.h"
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
    {MultiLineEdit, kText, u"", 120, 480, 4455, 2055, 1, "Label1",
     u"The text to rebuild; each character becomes Chr with its ANSI code, line breaks are taken "
     u"out"},
    {Button, kOk, u"OK", 4080, 120, 495, 255, 0},
};

constexpr WindowTable kWindow{"Form8", u"Text To vb Code", 4695, 2670, kControls};

// The design text is given by its ANSI codes, so it shows as this code
// page's characters: "!À€ À€0À€" and a line break in Windows-1252.
constexpr std::string_view kDesignBytes = "\x21\xC0\x80\x20\xC0\x80\x30\xC0\x80\r\n";

} // namespace

TextToVbCodeWindow::TextToVbCodeWindow(Pad& pad, const AnsiCodePage& codePage)
    : ToolWindow(kWindow), pad_(pad), codePage_(codePage)
{
    setFieldText(kText, codePage_.Decode(kDesignBytes));
    connect(button(kOk), &QPushButton::clicked, this, &TextToVbCodeWindow::ok);
}

const WindowTable& TextToVbCodeWindow::Table()
{
    return kWindow;
}

void TextToVbCodeWindow::ok()
{
    Step([&] { hdata_.clear(); });
    for (TextView what : kTextTidySteps)
        Step([&] { RemoveFromField(*this, kText, what); });
    Step([&] { TextChrChain(fieldText(kText), hdata_, codePage_); });
    Step([&] { pad_.AppendBlock(ChainBlock(u"Text To vb Code:", std::move(hdata_))); });
}

} // namespace quill

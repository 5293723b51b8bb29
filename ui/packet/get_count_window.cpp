#include "core/steps.h"
#include "core/text/pad.h"
#include "core/vb/count_block.h"
#include "ui/packet/packet_windows.h"

#include <QPushButton>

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

} // namespace

GetCountWindow::GetCountWindow(Pad& pad, AdvanceTables& tables)
    : ToolWindow(kWindow, tables), pad_(pad)
{
    connect(button(kGet), &QPushButton::clicked, this, &GetCountWindow::get);
}

void GetCountWindow::get()
{
    // One step: read, count, build and append, or nothing at all.
    Step([&] { pad_.AppendBlock(CountBlock(fieldText(kText))); });
}

} // namespace quill

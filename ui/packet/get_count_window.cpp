#include "count_block.h"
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
    {Label, "Label1", u"Text:", 120, 120, 495, 255, 1},
    {LineEdit, "Text1", u"12345", 600, 120, 2895, 285, 0, "Label1"},
    {Button, "Command1", u"Get", 3600, 120, 495, 255, 2},
};

constexpr WindowTable kWindow{"Form9", u"Get Count", 4215, 510, kControls};

} // namespace

GetCountWindow::GetCountWindow(Pad& pad) : ToolWindow(kWindow), pad_(pad)
{
    connect(button("Command1"), &QPushButton::clicked, this, &GetCountWindow::get);
}

void GetCountWindow::get()
{
    // One step: read, count, build and append, or nothing at all.
    Step([&] { pad_.AppendBlock(CountBlock(fieldText("Text1"))); });
}

} // namespace quill

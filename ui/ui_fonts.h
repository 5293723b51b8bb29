#pragma once

#include <QFont>

namespace quill
{

// "MS Sans Serif" 9.75 pt, or the closest sans-serif face this desktop has.
QFont PadFont();
// The face of the tool windows' labels, fields and buttons.
QFont ToolFont();

} // namespace quill

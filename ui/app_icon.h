#pragma once

#include <QIcon>

namespace quill
{

// The program's icon, 32 x 32 and 16 x 16 pixels in 16 colours.
QIcon AppIcon();

} // namespace quill

#pragma once

#include "core/numbers/colour_value.h"

#include <QColor>

namespace quill
{

// The colour to paint for a ColourValue: an RGB value as it is, a system
// colour as the matching colour of the desktop palette.
QColor ToQColor(ColourValue colour);

// The RGB ColourValue of a colour the user picked.
ColourValue FromQColor(const QColor& colour);

} // namespace quill

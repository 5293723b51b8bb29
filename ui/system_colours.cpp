/*
 * Converts colours to Qt's and back; a system colour comes back as plain RGB, its index lost.
 */
#include "ui/system_colours.h"

#include "ui/platform/platform_services.h"

namespace quill
{

QColor ToQColor(ColourValue colour)
{
    if (colour.isSystem())
        return SystemColour(colour.systemIndex());
    return QColor(colour.red(), colour.green(), colour.blue());
}

ColourValue FromQColor(const QColor& colour)
{
    // The picked colour may be in HSV or CMYK; its alpha is dropped.
    QColor rgb = colour.toRgb();
    return ColourValue::Rgb(static_cast<std::uint8_t>(rgb.red()),
                            static_cast<std::uint8_t>(rgb.green()),
                            static_cast<std::uint8_t>(rgb.blue()));
}

} // namespace quill

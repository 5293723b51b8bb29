#include "ui_fonts.h"

#include <QStringList>

namespace quill
{

namespace
{

QFont SansSerif(qreal pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

QFont PadFont()
{
    return SansSerif(9.75);
}

QFont ToolFont()
{
    return SansSerif(8.0);
}

} // namespace quill

#include "ui/ui_fonts.h"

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
    // Latin text needs no shaping and code needs no kerning; leaving both out
    // makes laying out a pasted megabyte several times faster. Scripts that
    // must be shaped still are.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    // Hinted fully, the glyphs advance by whole pixels, as the bitmap face
    // the program was drawn for does: an edit can move the pixels after it
    // instead of drawing them again.
    font.setHintingPreference(QFont::PreferFullHinting);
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

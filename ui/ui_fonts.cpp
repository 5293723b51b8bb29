#include "ui/ui_fonts.h"

#include <algorithm>
#include <QFontDatabase>
#include <QStringList>

namespace quill
{

namespace
{

// The families from the first one this desktop has. For a family it lacks,
// Qt asks fontconfig for the faces closest to it, a sort of every face that
// takes a millisecond or more, and then goes on to the next family of the
// list all the same: without the missing ones at the head, the face is the
// same, and so is every fallback face after it, without the search. With
// none of them present the list stands whole, for Qt to choose as it does.
QStringList FromFirstPresent(const QStringList& families)
{
    const auto present = std::ranges::find_if(
        families, [](const QString& family) { return QFontDatabase::hasFamily(family); });
    return present == families.end() ? families : QStringList(present, families.end());
}

QFont SansSerif(qreal pointSize)
{
    QFont font;
    font.setFamilies(
        FromFirstPresent({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}));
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

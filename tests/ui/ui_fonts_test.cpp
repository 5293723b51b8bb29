// The pad's and the tools' fonts leave out the families this desktop lacks
// from the head of their list; the face they draw with, and the face each
// script falls back to, must be the ones the whole list gives.
#include "ui/ui_fonts.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace quill;

namespace
{

// The font as it was asked for before the missing families were left out.
QFont WithEveryFamily(QFont font)
{
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    return font;
}

// Which face draws each glyph of the text, and which glyph: the face by its
// header table, which names no file but differs from face to face.
QStringList FacesOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            faces << QString::fromLatin1(run.rawFont().fontTable("head").toHex()) + u'/' +
                         QString::number(glyph);
    return faces;
}

} // namespace

class UiFontsTest final : public QObject
{
    Q_OBJECT

private slots:
    void sameFacesAsTheWholeList_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("pad") << PadFont();
        QTest::newRow("tools") << ToolFont();
    }

    void sameFacesAsTheWholeList()
    {
        QFETCH(QFont, font);
        const QFont whole = WithEveryFamily(font);
        const QFontInfo info(font);
        const QFontInfo wholeInfo(whole);
        QCOMPARE(info.family(), wholeInfo.family());
        QCOMPARE(info.styleName(), wholeInfo.styleName());
        QCOMPARE(info.pixelSize(), wholeInfo.pixelSize());
        // A row of each script the test fonts cover, one character at a time
        // so that each falls back on its own.
        const QString text = QStringLiteral(
            "Az09 \u00e9\u00df\u0152 \u03a9\u03bb \u0416\u044f \u05d0\u05e9 \u0627\u0644 "
            "\u0e01\u0e32 \u0915\u093f \u4e2d\u6587 \u2192\u2603\u25a0 \U0001F600");
        for (const char32_t code : text.toUcs4()) {
            const QString character = QString::fromUcs4(&code, 1);
            QCOMPARE(FacesOf(character, font), FacesOf(character, whole));
        }
    }
};

QTEST_MAIN(UiFontsTest)
#include "ui_fonts_test.moc"

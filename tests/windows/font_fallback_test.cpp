// Measuring characters through the windows platform's font engines: a face
// GDI has no outline metrics for loads and gives sound figures, and a view's
// font measures every character of the Basic Multilingual Plane, whichever
// face the fallback reaches for it.
#include "ui/text_view/char_advances.h"
#include "ui/ui_fonts.h"

#include <cmath>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QStringList>
#include <QTest>
#include <windows.h>

using namespace quill;

namespace
{

bool OnWindowsPlatform()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

// The faces GDI has a cmap table for but no outline metrics: faces of
// bitmaps alone in an sfnt file, as a colour emoji face of embedded
// bitmaps. The font engine must not take the metrics it cannot get.
int CALLBACK AddFaceWithoutOutlines(const LOGFONTW* face, const TEXTMETRICW*, DWORD, LPARAM list)
{
    HDC dc = GetDC(nullptr);
    LOGFONTW request = *face;
    request.lfHeight = -13;
    HFONT font = CreateFontIndirectW(&request);
    HGDIOBJ before = SelectObject(dc, font);
    constexpr DWORD kCmap = 'c' | ('m' << 8) | ('a' << 16) | ('p' << 24);
    if (GetFontData(dc, kCmap, 0, nullptr, 0) != GDI_ERROR &&
        GetOutlineTextMetricsW(dc, 0, nullptr) == 0) {
        const QString name = QString::fromWCharArray(face->lfFaceName);
        auto* faces = reinterpret_cast<QStringList*>(list);
        if (!name.startsWith(u'@') && !faces->contains(name))
            faces->append(name);
    }
    SelectObject(dc, before);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return 1;
}

QStringList FacesWithoutOutlineMetrics()
{
    QStringList faces;
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &all, AddFaceWithoutOutlines, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    return faces;
}

// The pen moves by a few tens of pixels for a character of these fonts; a
// face GDI cannot scale gives figures in the millions.
bool IsAdvance(double advance)
{
    return std::isfinite(advance) && advance >= 0.0 && advance < 1000.0;
}

} // namespace

class FontFallbackTest final : public QObject
{
    Q_OBJECT

private slots:
    void facesWithoutOutlineMetricsMeasure();
    void everyCharacterMeasures_data();
    void everyCharacterMeasures();
};

void FontFallbackTest::facesWithoutOutlineMetricsMeasure()
{
    if (!OnWindowsPlatform())
        QSKIP("the GDI font engine exists only on the windows platform");
    // The Wine runs see the host's colour emoji face, which is such a face.
    const QStringList faces = FacesWithoutOutlineMetrics();
    QVERIFY2(!faces.isEmpty(), "no face with a cmap table and no outline metrics is installed");
    for (const QString& face : faces) {
        QFont font(face);
        font.setPixelSize(13);
        const QByteArray name = face.toUtf8();
        QVERIFY2(QFontInfo(font).family() == face, name);
        const double advance = QFontMetricsF(font).horizontalAdvance(QStringLiteral("x\U0001F600"));
        QVERIFY2(IsAdvance(advance), name + ' ' + QByteArray::number(advance));
        QVERIFY2(QRawFont::fromFont(font).unitsPerEm() > 0, name);
    }
}

void FontFallbackTest::everyCharacterMeasures_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("the pad's font") << PadFont();
    QFont outline(QStringLiteral("DejaVu Sans"));
    outline.setPixelSize(13);
    QTest::newRow("an outline face") << outline;
}

void FontFallbackTest::everyCharacterMeasures()
{
    QFETCH(QFont, font);
    // Control characters, line separators, combining marks, every script,
    // and the astral pictures: what a user may paste into the pad.
    const CharAdvances advances(font);
    std::u16string text;
    for (char32_t code = 0; code < 0x10000; ++code) {
        if (!QChar::isSurrogate(code))
            text.push_back(static_cast<char16_t>(code));
    }
    text += u"\U0001F600\U0001F468\u200D\U0001F469\U00020000";
    for (std::size_t index = 0; index < text.size();) {
        std::size_t units = 1;
        const double advance = advances.advance(text, index, 0.0, units);
        QVERIFY2(IsAdvance(advance),
                 "U+" + QByteArray::number(text[index], 16) + ' ' + QByteArray::number(advance));
        index += units;
    }
}

QTEST_MAIN(FontFallbackTest)
#include "font_fallback_test.moc"

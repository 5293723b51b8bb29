// Plain Latin runs are drawn as glyphs at their advances, with no layout:
// the pixels must be those Qt's layout draws for the run at the same place,
// for each font, scrolled sideways, and for a part of the view repainted on
// its own.
#include "core/text/editable_text.h"
#include "fake_view_host.h"
#include "ui/qt_text.h"
#include "ui/text_view/char_advances.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/row_renderer.h"
#include "ui/ui_fonts.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <QTextLayout>

using namespace quill;

namespace
{

constexpr int kRowTop = 4;

QFont Unshaped(QFont font)
{
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    return font;
}

// A view of one line, as a text box sets one up.
struct View {
    View(const QFont& font, TextView line, double sideways)
        : advances(font), geometry(text.buffer(), advances), renderer(text, viewport, offset)
    {
        text.setText(line);
        geometry.reset();
        offset.x = sideways;
        renderer.setLayout(geometry, advances, font);
    }
    QImage blank() const
    {
        QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    }
    FakeViewHost viewport{QSize(420, 60)};
    EditableText text;
    CharAdvances advances;
    LineGeometry geometry;
    ViewOffset offset;
    RowRenderer renderer;
};

} // namespace

class RowRendererTest final : public QObject
{
    Q_OBJECT

private slots:
    void plainRunsDrawAsTheirLayoutDraws_data();
    void plainRunsDrawAsTheirLayoutDraws();
    void linesAreAsWideAsTheirLayout();
};

void RowRendererTest::plainRunsDrawAsTheirLayoutDraws_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("sideways");
    QFont kerning(QStringLiteral("DejaVu Sans"));
    kerning.setPixelSize(14);
    QFont italic = Unshaped(QFont(QStringLiteral("DejaVu Serif"), 11));
    italic.setItalic(true);
    QFont underlined = Unshaped(kerning);
    underlined.setUnderline(true);
    const QList<std::pair<const char*, QFont>> fonts{
        {"pad font", PadFont()},
        {"tool font", ToolFont()},
        {"sans", Unshaped(kerning)},
        {"italic serif", italic},
        {"bold", Unshaped(QFont(QStringLiteral("Liberation Sans"), 10, QFont::Bold))},
        {"underlined", underlined},
        // A font that kerns is laid out, so its pairs stay kerned.
        {"kerning", kerning},
    };
    for (const auto& [name, font] : fonts)
        for (const double sideways : {0.0, 137.5})
            QTest::addRow("%s, %g sideways", name, sideways) << font << sideways;
}

void RowRendererTest::plainRunsDrawAsTheirLayoutDraws()
{
    QFETCH(QFont, font);
    QFETCH(double, sideways);
    const Text line(u"AV To Wa fi ffl \u00c0\u00e9\u00ee\u00f5 \u0100\u0115\u012a\u014b\u017f "
                    u"\u0250\u025b ~!@#$%^&*()_+{}|:<>? 0123456789\tThe quick brown fox jumps "
                    u"over the lazy dog; THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG.");
    View view(font, line, sideways);
    const Row row = view.geometry.firstRow(0);
    const RowRenderer::Metrics metrics = view.renderer.metrics(row);
    QPalette colours;
    colours.setColor(QPalette::Text, Qt::black);
    // The whole view, strips as a typed character repaints them, each from
    // just inside a letter's place, and each space, where the glyphs on
    // either side may reach in.
    const auto stripAt = [&](double x, int width) {
        std::size_t at = 0;
        while (at + 1 < line.size() &&
               (view.renderer.textX(row, at) < x || line[at] == u' ' || line[at] == u'\t'))
            ++at;
        return QRect(static_cast<int>(view.renderer.textX(row, at)) + 1, 0, width, 60);
    };
    QList<QRect> areas{QRect(QPoint(), view.viewport.size), stripAt(97, 9), stripAt(230, 2)};
    for (std::size_t at = 0; at < line.size(); ++at) {
        const double x = view.renderer.textX(row, at);
        const int next = static_cast<int>(view.renderer.textX(row, at + 1));
        if (line[at] == u' ' && x > 0 && x < view.viewport.size.width() &&
            next > static_cast<int>(x))
            areas.append(QRect(static_cast<int>(x), 0, next - static_cast<int>(x), 60));
    }
    for (const QRect& area : areas) {
        QImage drawn = view.blank();
        {
            QPainter painter(&drawn);
            painter.setClipRect(area);
            view.renderer.paint(painter, area, row, kRowTop, metrics, colours);
        }
        // Qt's layout of each run between tabs, at the x the view gives it.
        QImage laidOut = view.blank();
        {
            QPainter painter(&laidOut);
            painter.setClipRect(area);
            painter.setPen(Qt::black);
            const QString shown = ToQString(line);
            qsizetype start = 0;
            for (const QString& run : shown.split(QLatin1Char('\t'))) {
                QTextLayout layout(run, font);
                QTextOption option;
                option.setWrapMode(QTextOption::NoWrap);
                layout.setTextOption(option);
                layout.beginLayout();
                QTextLine text = layout.createLine();
                text.setLeadingIncluded(true);
                layout.endLayout();
                layout.draw(&painter,
                            QPointF(view.renderer.textX(row, static_cast<std::size_t>(start)),
                                    kRowTop + metrics.ascent - text.ascent()));
                start += run.size() + 1;
            }
        }
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                differing += drawn.pixel(x, y) != laidOut.pixel(x, y) ? 1 : 0;
                inked += laidOut.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        QVERIFY(inked > 0 || areas.indexOf(area) > 2);
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("%1 of %2 inked pixels differ in %3 wide at %4")
                                .arg(differing)
                                .arg(inked)
                                .arg(area.width())
                                .arg(area.left())));
    }
}

void RowRendererTest::linesAreAsWideAsTheirLayout()
{
    // A line is as wide as Qt lays it out in the same font, so that the view
    // scrolls and wraps where Qt's editors do; a soft hyphen takes no room.
    for (const QFont& font : {PadFont(), ToolFont()}) {
        for (const QString& text :
             {QStringLiteral("co\u00adop, na\u00efve \u00c0 la carte; x = y(1) | z"),
              QStringLiteral("\u00ad\u00ad\u00adsoft\u00ad hy\u00adphens")}) {
            View view(font, ToText(text), 0);
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QCOMPARE(view.geometry.lineWidth(0), layout.lineAt(0).naturalTextWidth());
        }
    }
}

QTEST_MAIN(RowRendererTest)
#include "row_renderer_test.moc"

// Writes the program icon's XPM source as a scalable SVG for the desktop's
// icon theme: one path a colour, made of the runs of that colour's pixels
// along each row, so any size the desktop draws shows the same pixel design.
// icon_svg SOURCE.xpm OUTPUT.svg
#include <map>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

namespace
{

// The path of each opaque colour, keyed by its #RRGGBB name so the output
// comes out the same on every run.
std::map<QString, QString> RunsByColour(const QImage& image)
{
    std::map<QString, QString> paths;
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            const QRgb pixel = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == pixel)
                ++end;
            if (qAlpha(pixel) != 0)
                paths[QColor(pixel).name()] +=
                    QStringLiteral("M%1 %2h%3v1h-%3z").arg(x).arg(y).arg(end - x);
            x = end;
        }
    }
    return paths;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return 1;
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
               .arg(image.width())
               .arg(image.height());
    for (const auto& [colour, path] : RunsByColour(image))
        out << "  <path fill=\"" << colour << "\" d=\"" << path << "\"/>\n";
    out << "</svg>\n";
    out.flush();
    return file.commit() ? 0 : 1;
}

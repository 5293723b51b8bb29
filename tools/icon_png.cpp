// Writes the program icon's XPM source as a PNG file for the desktop's icon
// theme, each source pixel drawn as a SCALE x SCALE square so the pixel
// design stays crisp at the theme's larger sizes:
// icon_png SOURCE.xpm OUTPUT.png [SCALE]
#include <QGuiApplication>
#include <QImage>

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4)
        return 2;
    const int scale = argc == 4 ? QByteArray(argv[3]).toInt() : 1;
    if (scale < 1)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull())
        return 1;
    // Nearest-neighbour scaling by a whole factor repeats each pixel exactly.
    const QImage scaled =
        image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaled.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}

// Writes the program icon's XPM source as the PNG files the desktop's icon
// theme takes: icon_png SOURCE.xpm OUTPUT.png
#include <QGuiApplication>
#include <QImage>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage image(QString::fromLocal8Bit(argv[1]));
    return !image.isNull() && image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}

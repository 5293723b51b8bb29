// Writes the program icon's XPM sources as one Windows .ico file, the icon
// group Explorer, shortcuts and the taskbar pick their size from. Each entry
// is a source image with each pixel drawn as a SCALE x SCALE square, centred
// on a SIZE x SIZE square where that is larger, so every size shows the same
// pixel design:
// icon_ico OUTPUT.ico SIZE SOURCE.xpm SCALE [SIZE SOURCE.xpm SCALE]...
// Entries below 256 px are 32-bit bitmaps, the form every Windows version
// reads; the 256 px entry is a PNG, as Windows keeps its large icons.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>
#include <vector>

namespace
{

constexpr int kLargestBitmap = 255;

void Append16(QByteArray& out, int value)
{
    const auto little = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void Append32(QByteArray& out, qint64 value)
{
    const auto little = qToLittleEndian(static_cast<quint32>(value));
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// The entry's image: the source scaled by a whole factor with nearest
// neighbours, which repeats each pixel exactly, centred on a clear square.
QImage EntryImage(const QString& source, int size, int scale)
{
    const QImage image = QImage(source).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || scale < 1 || image.width() * scale > size ||
        image.height() * scale > size)
        return {};
    const QImage scaled =
        image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage entry(size, size, QImage::Format_ARGB32);
    entry.fill(Qt::transparent);
    QPainter painter(&entry);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return entry;
}

// A bitmap entry: the header of a 32-bit DIB of twice the height (colour and
// mask), the rows bottom up in BGRA, then the 1-bit mask, rows padded to 32
// bits, set where the pixel is clear.
QByteArray BitmapEntry(const QImage& image)
{
    QByteArray out;
    Append32(out, 40);
    Append32(out, image.width());
    Append32(out, image.height() * 2);
    Append16(out, 1);
    Append16(out, 32);
    for (int i = 0; i < 6; ++i)
        Append32(out, 0);
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            Append32(out, image.pixel(x, y));
    const int maskRowBytes = (image.width() + 31) / 32 * 4;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray PngEntry(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// The file: its header, one directory entry per image, then the images.
QByteArray IconFile(const std::vector<QImage>& images)
{
    std::vector<QByteArray> entries;
    for (const QImage& image : images)
        entries.push_back(image.width() > kLargestBitmap ? PngEntry(image) : BitmapEntry(image));
    QByteArray out;
    Append16(out, 0);
    Append16(out, 1);
    Append16(out, static_cast<int>(images.size()));
    qint64 offset = 6 + 16 * static_cast<qint64>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0.
        out.append(static_cast<char>(images[i].width() & 0xFF));
        out.append(static_cast<char>(images[i].height() & 0xFF));
        out.append('\0');
        out.append('\0');
        Append16(out, 1);
        Append16(out, 32);
        Append32(out, entries[i].size());
        Append32(out, offset);
        offset += entries[i].size();
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5 || (argc - 2) % 3 != 0)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<QImage> images;
    for (int i = 2; i < argc; i += 3) {
        const int size = QByteArray(argv[i]).toInt();
        const int scale = QByteArray(argv[i + 2]).toInt();
        if (size < 1 || size > 256)
            return 2;
        images.push_back(EntryImage(QString::fromLocal8Bit(argv[i + 1]), size, scale));
        if (images.back().isNull())
            return 1;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(IconFile(images));
    return file.commit() ? 0 : 1;
}

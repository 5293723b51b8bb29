#include "ui/text_view/mime_text.h"

#include <QMimeData>
#include <QStringDecoder>

namespace quill
{

namespace
{

const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
const QString kPlainText = QStringLiteral("text/plain");

// QMimeData::retrieveData is protected; a class derived from it may name
// it for a pointer to member, and so ask any QMimeData for what it holds,
// as it holds it, before data() or text() convert it. For the platform's
// clipboard this is the transfer, made once.
struct HeldData final : QMimeData {
    static QVariant of(const QMimeData& data, const QString& format)
    {
        return (data.*&HeldData::retrieveData)(format, QMetaType::fromType<QByteArray>());
    }
};

} // namespace

bool HasText(const QMimeData* data)
{
    return data && (data->hasFormat(kUtf8Text) || data->hasText());
}

QString TextOf(const QMimeData* data)
{
    if (!data)
        return {};
    const QString format = data->hasFormat(kUtf8Text)    ? kUtf8Text
                           : data->hasFormat(kPlainText) ? kPlainText
                                                         : QString();
    if (format.isEmpty())
        return data->text();
    // 1. A QString held is the text, shared rather than copied.
    const QVariant held = HeldData::of(*data, format);
    if (held.metaType() == QMetaType::fromType<QString>())
        return held.toString();
    // 2. Bytes are UTF-8, decoded once; anything else is converted to bytes
    // as data() converts it.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    if (held.metaType() == QMetaType::fromType<QByteArray>())
        return decode(held.toByteArray());
    return decode(data->data(format));
}

} // namespace quill

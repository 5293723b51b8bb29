/*
 * Turns what a QMimeData offers into the program's Text: the UTF-8 format first, then plain text,
 * both decoded here from their bytes as UTF-8, and Qt's own conversion when neither is listed.
 */
#include "ui/text_view/mime_text.h"

#include "ui/qt_text.h"

#include <QMimeData>
#include <QStringDecoder>

namespace quill
{

namespace
{

const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
const QString kPlainText = QStringLiteral("text/plain");

} // namespace

bool HasText(const QMimeData* data)
{
    return data && (data->hasFormat(kUtf8Text) || data->hasText());
}

Text TextOf(const QMimeData* data)
{
    if (!data)
        return {};
    const QString format = data->hasFormat(kUtf8Text)    ? kUtf8Text
                           : data->hasFormat(kPlainText) ? kPlainText
                                                         : QString();
    if (format.isEmpty())
        return ToText(data->text());
    // Without this flag the decoder would swallow a leading U+FEFF.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return ToText(QString(decode(data->data(format))));
}

} // namespace quill

#pragma once

#include "text.h"

#include <QString>

namespace quill
{

// QString holds UTF-16 too, so the conversions copy the units unchanged.
inline QString ToQString(TextView text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text ToText(const QString& text)
{
    return text.toStdU16String();
}

// A multi-line editor's plain text, whose paragraphs are separated by LF, with
// each line break as CR LF.
inline Text ToTextWithCrLf(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ToText(text);
}

} // namespace quill

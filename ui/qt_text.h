#pragma once

#include "text.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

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

// A document's text exactly as held: each paragraph's own characters (a
// no-break space, a line separator, a tab stay what they are) and CR LF
// between paragraphs. toPlainText() would turn the first two into a space and
// a line break.
inline Text ExactTextWithCrLf(const QTextDocument& document)
{
    Text text;
    text.reserve(static_cast<std::size_t>(document.characterCount() + document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += kCrLf;
        const QString paragraph = block.text();
        text.append(reinterpret_cast<const char16_t*>(paragraph.utf16()),
                    static_cast<std::size_t>(paragraph.size()));
    }
    return text;
}

} // namespace quill

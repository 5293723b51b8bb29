#pragma once

#include "core/text/text.h"

#include <QString>

namespace quill
{

// QString holds UTF-16 too, so the conversions copy the units unchanged.
inline QString ToQString(TextView text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The units of a QString as they are, valid while it lives unchanged.
inline TextView ViewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

inline Text ToText(const QString& text)
{
    return text.toStdU16String();
}

} // namespace quill

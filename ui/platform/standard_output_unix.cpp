/*
 * Converts the text to bytes and flushes them at once, so a write error that buffering would hide
 * returns false.
 */
#include "ui/platform/standard_output.h"

#include <cstdio>

namespace quill
{

bool WriteStandardOutput(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
               static_cast<std::size_t>(bytes.size()) &&
           std::fflush(stdout) == 0;
}

} // namespace quill

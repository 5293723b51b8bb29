#pragma once

#include <QString>

namespace quill
{

// Writes the text of a command-line answer (--version, --help) to standard
// output as the platform's programs do: on Windows through the console
// calls (console_text.h), elsewhere in the locale's encoding. False when the
// text could not be written.
bool WriteStandardOutput(const QString& text);

} // namespace quill

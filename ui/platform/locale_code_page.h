#pragma once

#include <QLocale>

namespace quill
{

// The Windows code page a locale's programs use for ANSI text: 1252 unless
// the language is written in another one (1251 for Russian, 932 for
// Japanese, ...). Always one of the code pages the program has a table for.
int AnsiCodePageOf(const QLocale& locale);

} // namespace quill

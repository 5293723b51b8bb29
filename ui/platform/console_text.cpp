/*
 * Settles the line ends once, then lets the kind of standard output choose between UTF-8 bytes and
 * UTF-16 console text.
 */
#include "ui/platform/console_text.h"

namespace quill
{

namespace
{

QString WithCrLf(QString text)
{
    // Folding CR LF to LF first stops an existing CR LF from turning into CR CR LF: "a\r\nb\n"
    // comes out as "a\r\nb\r\n".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

bool WriteConsoleText(ConsoleCalls& calls, const QString& text)
{
    const QString lines = WithCrLf(text);
    switch (calls.standardOutput()) {
    case ConsoleCalls::Output::Stream:
        return calls.writeStream(lines.toStdString());
    case ConsoleCalls::Output::Console:
        return calls.writeConsole(lines.toStdU16String());
    case ConsoleCalls::Output::Missing:
        break;
    }
    if (!calls.attachParentConsole())
        return false;
    return calls.writeConsole(u"\r\n" + lines.toStdU16String());
}

} // namespace quill

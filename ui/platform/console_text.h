#pragma once

#include <QString>
#include <string>

namespace quill
{

// The calls a Windows program of the GUI subsystem has for its standard
// output, which Windows gives it only when the one who started it redirected
// it to a file or pipe. Behind an interface so that a test can stand in for
// the system.
class ConsoleCalls
{
public:
    enum class Output {
        Missing, // no standard output: started from a console, not redirected, or from the desktop
        Console, // standard output is a console
        Stream,  // standard output is a file, a pipe or another device
    };

    virtual ~ConsoleCalls() = default;
    // What standard output is (GetStdHandle, GetFileType, GetConsoleMode).
    virtual Output standardOutput() = 0;
    // Attaches to the console of the process that started this one, if it
    // has one (AttachConsole(ATTACH_PARENT_PROCESS)), and opens it for
    // writing; false when there is none.
    virtual bool attachParentConsole() = 0;
    // Writes the text as text to the console, the attached one or standard
    // output (WriteConsoleW), so every character shows whatever the
    // console's code page.
    virtual bool writeConsole(const std::u16string& text) = 0;
    // Writes the bytes to standard output as they are (WriteFile).
    virtual bool writeStream(const std::string& bytes) = 0;
};

// Writes the text of --version or --help where the user who asked for it
// reads it: to a console as text; to a redirected file or pipe as UTF-8, the
// one encoding that keeps every character of a path; or, with no standard
// output, to the console of the command prompt that started the program,
// from a line of its own, since the prompt does not wait for a GUI program
// and has written its next prompt already. Lines end in CR LF. False when
// there is nowhere to write (started from the desktop) or a write failed.
bool WriteConsoleText(ConsoleCalls& calls, const QString& text);

} // namespace quill

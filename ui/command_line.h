#pragma once

#include <optional>

namespace quill
{

// Answers --version and --help, the two options a packaged program is
// expected to have, before any window exists, so they need no display.
// Returns the exit code when one of them was asked for and answered, and
// nothing otherwise: the program takes no input from its command line, so
// every other argument is left alone (Qt's own, such as -platform, are still
// read by the application object).
std::optional<int> AnswerInformationOptions(int argc, char* argv[]);

} // namespace quill

#pragma once

#include "ui/tool.h"

#include <span>

namespace quill
{

// Every tool of the program, one row each; the main window's menu is built
// from their places.
std::span<const Tool* const> Tools();

} // namespace quill

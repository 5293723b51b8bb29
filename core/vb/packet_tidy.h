#pragma once

#include "core/text/text.h"

#include <array>
#include <span>

namespace quill
{

// What the coding tools take out of their field before building the chain,
// one removal after another, each seeing what the one before left.
inline constexpr std::array<TextView, 3> kHexTidyRemovals = {u" ", u"-", kCrLf};
inline constexpr std::array<TextView, 1> kTextTidyRemovals = {kCrLf};

// The text with each removal's text taken out in turn, each removal seeing
// what the one before left.
Text Tidy(Text text, std::span<const TextView> removals);

} // namespace quill

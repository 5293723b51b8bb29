#pragma once

#include "core/text/text.h"

#include <array>

namespace quill
{

// Simple case folding: each code point to one code point, as Unicode's
// CaseFolding.txt gives it with its statuses C and S, and as Qt's
// QChar::toCaseFolded and QString's case-insensitive comparisons fold. "A"
// and "a" fold alike, so do the Kelvin sign, "K" and "k"; "ß" stays "ß" and
// does not match "ss". No code point folds into another plane, so a folded
// text keeps its length in UTF-16 units and every unit its place.

char32_t FoldCase(char32_t codePoint);

// The folding of every UTF-16 unit taken alone: a character of the Basic
// Multilingual Plane folds as FoldCase does, a surrogate stays as it is.
const std::array<char16_t, 0x10000>& UnitFolding();

// The text folded code point by code point; a lone surrogate stays.
Text FoldedText(TextView text);

} // namespace quill

#pragma once

#include "core/codepages/ansi_code_page.h"
#include "core/text/text.h"

namespace quill
{

// The Chr chain builders. Each appends one link per piece of the source to the
// accumulator, which it never empties; the source may be of any length.

// One link " + Chr(&H" + pair + ")" for every two characters, the last piece
// holding a single character when the length is odd. Pieces are copied as
// they stand, hexadecimal or not.
void HexChrChain(TextView source, Text& accumulator);

// One link " + Chr(" + ANSI code + ")" for every character.
void TextChrChain(TextView source, Text& accumulator, const AnsiCodePage& codePage);

// The two-line block of the coding tools: the heading, then the chain without
// the " + " its first link starts with. The block is made in the chain's own
// memory where it has room, so a chain of megabytes moved in is not copied
// once more to make it.
Text ChainBlock(TextView heading, Text chain);

} // namespace quill

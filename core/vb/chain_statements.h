#pragma once

#include "core/codepages/ansi_code_page.h"
#include "core/text/text.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace quill
{

// What the Visual Basic 6 editor takes: at most this many bytes on a line of
// code, in the ANSI code page, and this many line continuations in one
// statement.
inline constexpr std::size_t kVbLineBytes = 1023;
inline constexpr std::size_t kVbContinuations = 24;

// The links of a chain block, as the Hex To vb Code and Text To vb Code
// windows append it: the heading "Hex To vb Code:" or "Text To vb Code:", CR
// LF, then at least one link, the links joined by " + ", and nothing after
// them. A Hex link is "Chr(&H" + two units + ")", the last one maybe one
// unit; a Text link is "Chr(" + a decimal code, perhaps negative, + ")".
// Nothing for any other text, a block with no links or with a line break
// in its chain among them. The views lie in the block.
std::optional<std::vector<TextView>> ChainBlockLinks(TextView block);
// Whether the block is a chain block, as ChainBlockLinks takes it, without
// making the list of its links.
bool IsChainBlock(TextView block);

// Visual Basic 6 statements that build a chain block's links, in order, into
// HData: the first "HData = " + links, each further one "HData = HData + " +
// links, the links joined by " + ". A statement breaks only between links:
// a broken line ends in " + _" and the next starts with four spaces. No line
// holds more than kVbLineBytes bytes in the code page, its CR LF aside, and
// no statement more than kVbContinuations continuations; within these limits
// each line and each statement takes as many links as it can, which makes
// the fewest statements. Every line, the last included, ends in CR LF.
// Nothing when the block is not a chain block.
std::optional<Text> ChainStatements(TextView block, const AnsiCodePage& codePage);

} // namespace quill

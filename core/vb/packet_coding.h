#pragma once

#include "core/codepages/ansi_code_page.h"
#include "core/text/text.h"
#include "core/vb/work_progress.h"

#include <cstddef>
#include <optional>

namespace quill
{

// What a coding tool's OK makes of its field: the field as its tidy steps
// leave it, to be written back, and the block for the pad. Nothing in making
// them can fail but memory, which throws std::bad_alloc.
struct CodedField {
    Text field;
    Text block;
};

// Hex To vb Code: spaces, dashes and CR LF pairs taken out one after another,
// then one Chr(&H..) link for every two characters left.
CodedField HexToVbCode(Text field);
// The same, the chain built a piece at a time, asking progress between
// pieces whether to go on; nothing when it said no. The block is made with
// room for a pad of padUnits, for AppendBlock to take over (see BlockRoom).
std::optional<CodedField> HexToVbCode(Text field, WorkProgress& progress, std::size_t padUnits);

// Text To vb Code: CR LF pairs taken out, then one Chr link with its ANSI
// code for every character left.
CodedField TextToVbCode(Text field, const AnsiCodePage& codePage);
std::optional<CodedField> TextToVbCode(Text field, const AnsiCodePage& codePage,
                                       WorkProgress& progress, std::size_t padUnits);

} // namespace quill

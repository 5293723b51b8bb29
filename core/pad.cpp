#include "core/pad.h"

namespace quill
{

void PadModel::AppendBlock(TextView block)
{
    // The separator and the block go in as one edit at the end, so the cost
    // is the block's and not the pad's; they are copied straight into the
    // pad, without being joined first.
    closeStep();
    append({kCrLf, kCrLf, block});
    caretToEnd();
}

void PadModel::Clear()
{
    closeStep();
    replace(0, size(), {});
    caretToEnd();
}

void PadModel::caretToEnd()
{
    closeStep();
    setCaret(size());
    revealCaret();
}

} // namespace quill

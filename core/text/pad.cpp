#include "core/text/pad.h"

#include <algorithm>

namespace quill
{

void PadModel::AppendBlock(TextView block)
{
    // The separator and the block go in as one edit at the end, so the cost
    // is the block's and not the pad's; they are copied straight into the
    // pad, without being joined first.
    closeUndoEntry();
    append({kCrLf, kCrLf, block});
    caretToEnd();
}

void PadModel::clear()
{
    closeUndoEntry();
    replace(0, size(), {});
    caretToEnd();
}

void PadModel::setTextColour(ColourValue colour)
{
    textColour_ = colour;
    coloursChanged();
}

void PadModel::setBackgroundColour(ColourValue colour)
{
    backgroundColour_ = colour;
    coloursChanged();
}

void PadModel::addColoursListener(PadColoursListener* listener)
{
    if (std::find(coloursListeners_.begin(), coloursListeners_.end(), listener) ==
        coloursListeners_.end())
        coloursListeners_.push_back(listener);
}

void PadModel::removeColoursListener(PadColoursListener* listener)
{
    coloursListeners_.erase(
        std::remove(coloursListeners_.begin(), coloursListeners_.end(), listener),
        coloursListeners_.end());
}

void PadModel::coloursChanged()
{
    for (PadColoursListener* listener : coloursListeners_)
        listener->coloursChanged();
}

void PadModel::caretToEnd()
{
    closeUndoEntry();
    setCaret(size());
    revealCaret();
}

} // namespace quill

#include "core/text/pad.h"

#include <algorithm>

namespace quill
{

std::size_t BlockRoom(std::size_t padUnits, std::size_t blockUnits)
{
    // What the user may type while a block is being made, and the share of
    // the whole that the pad's gap grows by (see GapVector).
    constexpr std::size_t kMeanwhile = std::size_t{1} << 16;
    const std::size_t whole = padUnits + kBlockSeparator.size() + kMeanwhile + blockUnits;
    return whole - blockUnits + whole / 8;
}

void PadModel::AppendBlock(TextView block)
{
    // The separator and the block go in as one edit at the end, so the cost
    // is the block's and not the pad's; they are copied straight into the
    // pad, without being joined first.
    closeUndoEntry();
    append({kBlockSeparator, block});
    caretToEnd();
}

void PadModel::AppendBlock(Text&& block)
{
    closeUndoEntry();
    append(kBlockSeparator, std::move(block));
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

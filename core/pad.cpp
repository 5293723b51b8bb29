#include "pad.h"

namespace quill
{

Text BlockAppendix(TextView block)
{
    Text appendix;
    appendix.reserve(2 * kCrLf.size() + block.size());
    appendix += kCrLf;
    appendix += kCrLf;
    appendix += block;
    return appendix;
}

void PadModel::AppendBlock(TextView block)
{
    text_ += BlockAppendix(block);
    caret_ = text_.size();
}

void PadModel::Clear()
{
    text_.clear();
    caret_ = 0;
}

} // namespace quill

#include "core/text/line_starts.h"

namespace quill
{

std::size_t LineStarts::firstAfter(std::size_t position) const
{
    // Binary search over the starts as they read, step included.
    std::size_t low = 0;
    std::size_t high = count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if ((*this)[middle] <= position)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::size_t LineStarts::lineOf(std::size_t position) const
{
    return firstAfter(position) - 1;
}

void LineStarts::moveStep(std::size_t line)
{
    if (step_ == 0) {
        stepLine_ = line;
        return;
    }
    const auto step = static_cast<std::size_t>(step_);
    for (; stepLine_ < line; ++stepLine_)
        starts_.at(stepLine_ + 1) += step;
    for (; stepLine_ > line; --stepLine_)
        starts_.at(stepLine_) -= step;
    // Nothing stands after the last line: the step is spent.
    if (stepLine_ + 1 >= count()) {
        stepLine_ = count() - 1;
        step_ = 0;
    }
}

void LineStarts::shiftAfter(std::size_t line, std::ptrdiff_t delta)
{
    if (line + 1 >= count() || delta == 0)
        return;
    moveStep(line);
    step_ += delta;
}

void LineStarts::replace(std::size_t from, std::size_t removed,
                         const std::vector<std::size_t>& starts)
{
    // Every line from `from` on is stored as it reads while they change.
    moveStep(from + removed == 0 ? 0 : from + removed - 1);
    const std::size_t kept = std::min(removed, starts.size());
    for (std::size_t i = 0; i < kept; ++i)
        starts_.at(from + i) = starts[i];
    if (starts.size() > removed)
        starts_.insert(from + kept, starts.data() + kept, starts.size() - kept);
    else
        starts_.erase(from + kept, removed - kept);
    // The step's line moves with the lines added or removed before it.
    if (step_ != 0) {
        stepLine_ = stepLine_ + starts.size() - removed;
        if (stepLine_ + 1 >= count()) {
            moveStep(count() - 1);
        }
    } else {
        stepLine_ = 0;
    }
}

void LineStarts::reset()
{
    starts_.clear();
    const std::size_t zero = 0;
    starts_.insert(0, &zero, 1);
    stepLine_ = 0;
    step_ = 0;
}

} // namespace quill

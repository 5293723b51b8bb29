#pragma once

#include <exception>

namespace quill
{

// Runs one step of a handler that skips its failing steps: a step that throws
// is abandoned without a message and the handler goes on with its next step.
template <typename Action> void Step(Action&& action) noexcept
{
    try {
        action();
    } catch (const std::exception&) {
    }
}

} // namespace quill

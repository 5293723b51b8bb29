#pragma once

#include <exception>
#include <new>
#include <stdexcept>

namespace quill
{

// Runs one step of a handler that skips its failing steps: a step that throws
// is abandoned without a message and the handler goes on with its next step.
// Running out of memory is no failing step to skip: it goes on to the
// handler's caller, which tells the user (see ui/tool.cpp).
template <typename Action> void Step(Action&& action)
{
    try {
        action();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::length_error&) {
        throw; // a text longer than memory can hold
    } catch (const std::exception&) {
    }
}

} // namespace quill

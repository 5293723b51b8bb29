#pragma once

#include <cstddef>

namespace quill
{

// What a long job tells the one who waits for it, between pieces of its
// work: how far it has come, and whether it should go on.
class WorkProgress
{
public:
    // done of total units of the work are behind; false stops the job.
    virtual bool goOn(std::size_t done, std::size_t total) = 0;

protected:
    ~WorkProgress() = default;
};

// A job that nobody stops or watches.
class NoProgress final : public WorkProgress
{
public:
    bool goOn(std::size_t, std::size_t) override { return true; }
};

} // namespace quill

#include "core/text/split_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quill
{

namespace
{

constexpr std::size_t kMostThreads = 8;

} // namespace

void RunPieces(std::size_t pieces, const std::function<void(std::size_t)>& piece)
{
    if (pieces == 0)
        return;
    if (pieces == 1) {
        piece(0);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    // Each thread takes the next piece not yet taken until none is left.
    const auto takePieces = [&] {
        for (std::size_t i = next++; i < pieces && !failed; i = next++) {
            try {
                piece(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                failed = true;
            }
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min({pieces, cores, kMostThreads}) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(takePieces);
        } catch (...) {
            // No more threads to be had (none left, or no memory for one):
            // the ones there are do the rest.
            break;
        }
    }
    takePieces();
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace quill

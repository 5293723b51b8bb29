#pragma once

#include <cstddef>
#include <functional>

namespace quill
{

// How many pieces of `size` units cut [0, count): the last may be shorter.
constexpr std::size_t PieceCount(std::size_t count, std::size_t size)
{
    return count == 0 ? 0 : (count + size - 1) / size;
}

// Runs piece(i) for every i in [0, pieces), spread over the machine's cores
// (this thread among them, at most eight threads), and returns once all are
// done. Where the pieces are cut depends only on the work, never on the
// machine, so the result is the same on any number of cores. An exception
// from a piece is thrown here once every thread has stopped; the pieces not
// yet begun are then not run.
void RunPieces(std::size_t pieces, const std::function<void(std::size_t)>& piece);

// Runs work(i, begin, end) for each piece [begin, end) of [0, count), pieces
// of `size` units, as RunPieces does.
template <typename Work> void InPieces(std::size_t count, std::size_t size, Work&& work)
{
    RunPieces(PieceCount(count, size), [&](std::size_t i) {
        const std::size_t begin = i * size;
        work(i, begin, begin + size < count ? begin + size : count);
    });
}

} // namespace quill

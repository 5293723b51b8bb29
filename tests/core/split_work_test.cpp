/*
 * Splits ranges with InPieces and runs numbered pieces with RunPieces, checking that the pieces
 * join up without gaps and that an exception thrown in one of them reaches the caller.
 */
#include "core/text/split_work.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace quill
{
namespace
{

TEST(SplitWork, EveryPieceRunsOnceAndCoversTheRangeInOrder)
{
    struct Case {
        std::size_t count;
        std::size_t size;
    };
    for (const Case c : {Case{0, 4}, Case{3, 4}, Case{4, 4}, Case{5, 4}, Case{1000, 7}}) {
        // The counts are atomic so that pieces may run at the same time; ranges needs no lock, as
        // each piece writes only its own slot.
        std::vector<std::atomic<int>> runs(PieceCount(c.count, c.size));
        std::vector<std::pair<std::size_t, std::size_t>> ranges(runs.size());
        InPieces(c.count, c.size, [&](std::size_t i, std::size_t begin, std::size_t end) {
            ++runs[i];
            ranges[i] = {begin, end};
        });
        std::size_t expectedBegin = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i], 1) << c.count << "/" << c.size << " piece " << i;
            EXPECT_EQ(ranges[i].first, expectedBegin) << c.count << "/" << c.size;
            EXPECT_GT(ranges[i].second, ranges[i].first) << c.count << "/" << c.size;
            expectedBegin = ranges[i].second;
        }
        // A count of 0 passes only with no pieces at all, since a piece has to end past its begin.
        EXPECT_EQ(expectedBegin, c.count) << c.count << "/" << c.size;
    }
}

TEST(SplitWork, AFailingPieceIsThrownOnceAllHaveStopped)
{
    std::atomic<int> running{0};
    EXPECT_THROW(RunPieces(64,
                           [&](std::size_t i) {
                               ++running;
                               // A piece that never starts adds nothing, so the count ends at 1
                               // whether or not others are skipped.
                               if (i == 5)
                                   throw std::runtime_error("piece 5");
                               --running;
                           }),
                 std::runtime_error);
    // Only the failing piece is left counted: every other one had finished.
    EXPECT_EQ(running, 1);
}

} // namespace
} // namespace quill

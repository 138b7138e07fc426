#include "WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every piece runs once, whether there are fewer threads than pieces or more.
TEST(WorkerThreads, RunsEachPieceOnce) {
  for (const unsigned threads : {0u, 1u, 3u}) {
    WorkerThreads workers(threads);
    EXPECT_EQ(workers.size(), threads);
    for (const unsigned count : {0u, 1u, 2u, 4u, 9u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) + " pieces");
      std::vector<std::atomic<int>> runs(count);
      workers.run(count, [&runs](unsigned piece) { ++runs[piece]; });
      for (const auto& each : runs)
        EXPECT_EQ(each.load(), 1);
    }
  }
}

// An error in any piece reaches the caller once every piece has ended, and
// the threads serve the next run.
TEST(WorkerThreads, ErrorOfAPieceIsThrownToTheCaller) {
  WorkerThreads workers(3);
  for (const unsigned failing : {0u, 2u, 5u}) {
    std::atomic<int> ended{0};
    try {
      workers.run(6, [&ended, failing](unsigned piece) {
        ++ended;
        if (piece == failing)
          throw std::runtime_error("piece " + std::to_string(piece));
      });
      ADD_FAILURE() << "no error from piece " << failing;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), "piece " + std::to_string(failing));
    }
    EXPECT_EQ(ended.load(), 6);
  }
  std::atomic<int> runs{0};
  workers.run(4, [&runs](unsigned) { ++runs; });
  EXPECT_EQ(runs.load(), 4);
}

} // namespace

#include "platform/desktop/work_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace tidewell::platform::desktop {
namespace {

std::vector<std::function<std::string()>> Numbered(std::size_t count) {
  std::vector<std::function<std::string()>> jobs;
  for (std::size_t i = 0; i < count; ++i) jobs.emplace_back([i] { return "job " + std::to_string(i); });
  return jobs;
}

TEST(WorkAheadTest, EveryJobsResultGoesToItsTakerInAnyOrder) {
  for (const std::size_t helpers : {0u, 1u, 3u, 40u}) {
    WorkAhead<std::string> ahead(Numbered(25), helpers);
    for (std::size_t i = 25; i-- > 0;) EXPECT_EQ(ahead.Take(i), "job " + std::to_string(i)) << helpers << " helpers";
  }
}

// A helper busy with one job does not hold up the next: the taker does it.
TEST(WorkAheadTest, TheTakerDoesAJobNoHelperHasBegunAndWaitsForOneBegun) {
  std::promise<void> begun;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<std::function<std::thread::id()>> jobs{
      [&begun, released] {
        begun.set_value();
        released.wait();
        return std::this_thread::get_id();
      },
      [] { return std::this_thread::get_id(); }};
  WorkAhead<std::thread::id> ahead(std::move(jobs), 1);
  begun.get_future().wait();  // the only helper is inside the first job
  EXPECT_EQ(ahead.Take(1), std::this_thread::get_id());
  release.set_value();
  EXPECT_NE(ahead.Take(0), std::this_thread::get_id()) << "the helper's result, waited for";
}

// Results nobody takes (a frame drawn only in part) are dropped, and no job
// is still running once the work is gone.
TEST(WorkAheadTest, NoJobRunsOnceTheWorkIsGone) {
  std::atomic<int> running{0};
  std::atomic<int> finished{0};
  std::vector<std::function<int()>> jobs;
  for (int i = 0; i < 50; ++i)
    jobs.emplace_back([&] {
      ++running;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      --running;
      return ++finished;
    });
  {
    WorkAhead<int> ahead(std::move(jobs), 3);
    ahead.Take(0);
  }
  EXPECT_EQ(running, 0) << "a helper was still at work";
  EXPECT_GE(finished, 1);
}

}  // namespace
}  // namespace tidewell::platform::desktop

// Jobs done by helper threads ahead of their use, in the order given, while
// the thread that needs them does other work. Taking a job's result waits for
// it when a helper has begun it, and does it on the taking thread when none
// has yet, so the taker never waits for a helper still starting.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace tidewell::platform::desktop {

template <class Result>
class WorkAhead {
 public:
  // `jobs` must not throw. Up to `helpers` threads are started, fewer when
  // the system has no more to give.
  WorkAhead(std::vector<std::function<Result()>> jobs, std::size_t helpers) : tasks_(jobs.size()) {
    for (std::size_t i = 0; i < jobs.size(); ++i) tasks_[i].job = std::move(jobs[i]);
    try {
      while (helpers_.size() < std::min(helpers, tasks_.size())) helpers_.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
      // The taker does what the missing helpers would have.
    }
  }
  // Jobs no helper has begun are left undone; those begun are waited for.
  ~WorkAhead() {
    stopping_ = true;
    helpers_.clear();
  }
  WorkAhead(const WorkAhead&) = delete;
  WorkAhead& operator=(const WorkAhead&) = delete;

  // The result of job `index` (by its place in the jobs given); each is taken once.
  Result Take(std::size_t index) {
    Task& task = tasks_[index];
    if (!task.begun.exchange(true)) return task.job();
    task.done.wait(false);
    return std::move(task.result);
  }

 private:
  struct Task {
    std::function<Result()> job;
    std::atomic<bool> begun{false};
    std::atomic<bool> done{false};
    Result result{};
  };

  void Help() {
    for (Task& task : tasks_) {
      if (stopping_) return;
      if (task.begun.exchange(true)) continue;
      task.result = task.job();
      task.done = true;
      task.done.notify_all();
    }
  }

  std::vector<Task> tasks_;
  std::atomic<bool> stopping_{false};
  std::vector<std::jthread> helpers_;  // last: joined before the tasks go
};

}  // namespace tidewell::platform::desktop

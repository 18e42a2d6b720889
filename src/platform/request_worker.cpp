/*
 * Passes jobs from calling threads to one worker through a queue guarded by mutex_; changed_
 * signals both new work and idleness, hence notify_all.
 */
#include "platform/request_worker.h"

namespace tidewell::platform {

RequestWorker::RequestWorker(Answer answer) : answer_(std::move(answer)), worker_([this] { Work(); }) {}

RequestWorker::~RequestWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  changed_.notify_all();
}

void RequestWorker::Send(OnlineRequest request, std::function<void(OnlineResponse)> reply) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(request), std::move(reply)});
  }
  changed_.notify_all();
}

// Must not be called from a reply: busy_ stays true until the reply returns.
void RequestWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void RequestWorker::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked while answering, so Send does not block on slow work and a reply, run on this
    // thread, may itself call Send.
    lock.unlock();
    OnlineResponse response = answer_(job.request);
    job.reply(std::move(response));
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace tidewell::platform

// Answers an online transport's requests one at a time, in the order sent,
// on a worker thread of its own, so slow work (hashing, a file lock, the
// network) never stalls a frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/online_transport.h"

namespace tidewell::platform {

class RequestWorker {
 public:
  using Answer = std::function<OnlineResponse(const OnlineRequest&)>;
  explicit RequestWorker(Answer answer);
  // Finishes the request being answered; the ones still waiting are dropped.
  ~RequestWorker();
  RequestWorker(const RequestWorker&) = delete;
  RequestWorker& operator=(const RequestWorker&) = delete;

  void Send(OnlineRequest request, std::function<void(OnlineResponse)> reply);
  void WaitIdle();

 private:
  struct Job {
    OnlineRequest request;
    std::function<void(OnlineResponse)> reply;
  };
  Answer answer_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::jthread worker_;

  void Work();
};

}  // namespace tidewell::platform

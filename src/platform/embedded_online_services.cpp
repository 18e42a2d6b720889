/*
 * Asks the backend for its status and carries the answer from the transport's thread to the
 * main-thread queue, where the caller's callback runs.
 */
#include "platform/embedded_online_services.h"

#include "platform/main_thread_queue.h"

namespace tidewell::platform {

void EmbeddedOnlineServices::CheckReadiness(MainThreadQueue& queue, std::function<void(const ReadinessStatus&)> done) {
  pending_ = true;
  transport_.Send({"status", "", "{}", ""}, [this, &queue, done = std::move(done)](OnlineResponse response) {
    const ReadinessStatus status = response.error == 0 ? ReadinessStatus{true, "Available"}
                                                       : ReadinessStatus{false, "backend unavailable: " + response.message};
    // pending_ falls just before done runs, so done sees no check pending and may start another.
    queue.Post([this, status, done] {
      pending_ = false;
      done(status);
    });
  });
}

}  // namespace tidewell::platform

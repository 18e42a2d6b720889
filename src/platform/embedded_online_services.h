// The readiness of the online service: a status request sent through the
// app's transport, answered on the transport's thread.
#pragma once

#include <atomic>

#include "platform/online_services.h"
#include "platform/online_transport.h"

namespace tidewell::platform {

class EmbeddedOnlineServices final : public OnlineServices {
 public:
  explicit EmbeddedOnlineServices(OnlineTransport& transport) : transport_(transport) {}

  void CheckReadiness(MainThreadQueue& queue, std::function<void(const ReadinessStatus&)> done) override;
  bool CheckPending() const override { return pending_; }
  void WaitForCheck() override { transport_.WaitIdle(); }

 private:
  OnlineTransport& transport_;
  std::atomic<bool> pending_ = false;
};

}  // namespace tidewell::platform

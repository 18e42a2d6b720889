// The online services on this machine: a backend database shared by the
// profiles of one computer. The readiness check opens it on a worker thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/online_services.h"

namespace tidewell::platform {

class EmbeddedOnlineServices final : public OnlineServices {
 public:
  explicit EmbeddedOnlineServices(std::filesystem::path backendFile) : backendFile_(std::move(backendFile)) {}
  // Joins a check still running; its result is then dropped.
  ~EmbeddedOnlineServices() override;

  void CheckReadiness(MainThreadQueue& queue, std::function<void(const ReadinessStatus&)> done) override;
  bool CheckPending() const override { return pending_; }
  void WaitForCheck() override;

 private:
  std::filesystem::path backendFile_;
  std::atomic<bool> pending_ = false;
  std::jthread worker_;
};

}  // namespace tidewell::platform

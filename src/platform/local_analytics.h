// Usage events kept on this computer: appended to a file in the profile
// folder, one JSON object a line ({"time":"2026-12-26T09:30:00","event":"..."}).
// Nothing leaves the machine.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace tidewell::platform {

class Clock;

class LocalAnalytics final : public Analytics {
 public:
  LocalAnalytics(std::filesystem::path file, const Clock& clock);
  void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
  bool CollectionEnabled() const override { return enabled_; }
  // Appends the event's line; a file that cannot be written loses the line only.
  void LogEvent(std::string_view name) override;
  // The events recorded by this run, oldest first.
  const std::vector<std::string>& Events() const { return events_; }

 private:
  std::filesystem::path file_;
  const Clock& clock_;
  bool enabled_ = false;
  std::vector<std::string> events_;
};

}  // namespace tidewell::platform

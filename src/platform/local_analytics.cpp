#include "platform/local_analytics.h"

#include <fstream>

#include "platform/clock.h"

namespace tidewell::platform {

LocalAnalytics::LocalAnalytics(std::filesystem::path file, const Clock& clock)
    : file_(std::move(file)), clock_(clock) {}

void LocalAnalytics::LogEvent(std::string_view name) {
  if (!enabled_) return;
  events_.emplace_back(name);
  std::ofstream out(file_, std::ios::app);
  out << clock_.Now().IsoText() << ' ' << name << '\n';
}

}  // namespace tidewell::platform

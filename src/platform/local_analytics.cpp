#include "platform/local_analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/clock.h"

namespace tidewell::platform {

LocalAnalytics::LocalAnalytics(std::filesystem::path file, const Clock& clock)
    : file_(std::move(file)), clock_(clock) {}

void LocalAnalytics::LogEvent(std::string_view name) {
  if (!enabled_) return;
  events_.emplace_back(name);
  std::ofstream out(file_, std::ios::app);
  // One JSON object a line: a name can hold any character without breaking the file.
  const nlohmann::ordered_json line{{"time", clock_.Now().IsoText()}, {"event", std::string(name)}};
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace tidewell::platform

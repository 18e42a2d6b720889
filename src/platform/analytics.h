// Usage events. Nothing is recorded until collection is switched on.
#pragma once

#include <string>
#include <string_view>

namespace tidewell::platform {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual bool CollectionEnabled() const = 0;
  // Records the event when collection is on; dropped otherwise.
  virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace tidewell::platform

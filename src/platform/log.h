// The app's debug log: plain entries (an entry may span lines, as a save's
// "[label]\n<json>" does). Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tidewell::platform {

class Log {
 public:
  virtual ~Log() = default;
  virtual void Write(std::string_view entry) = 0;
  // Every entry written since this log was created, oldest first.
  virtual const std::vector<std::string>& Entries() const = 0;
};

}  // namespace tidewell::platform

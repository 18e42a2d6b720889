// The desktop's clipboard, for text.
#pragma once

#include <string>
#include <string_view>

namespace tidewell::platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(std::string_view text) = 0;
  virtual std::string Text() const = 0;
};

}  // namespace tidewell::platform

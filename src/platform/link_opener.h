// Opening a web link in the user's browser. Main thread only.
#pragma once

#include <string_view>

namespace tidewell::platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Hands `url` to the browser and returns at once. Throws std::runtime_error
  // when the link is not an http or https address or cannot be handed over.
  virtual void Open(std::string_view url) = 0;
};

// True for an "http://" or "https://" address without spaces or control characters.
bool IsWebLink(std::string_view url);

}  // namespace tidewell::platform

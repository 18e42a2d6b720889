// Links opened by the desktop's standard opener, xdg-open, started with an
// argument vector (no shell reads the address).
#pragma once

#include "platform/link_opener.h"

namespace tidewell::platform {

class XdgLinkOpener final : public LinkOpener {
 public:
  void Open(std::string_view url) override;
};

}  // namespace tidewell::platform

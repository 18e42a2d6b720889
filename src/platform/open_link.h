// Opening a web link in the browser (or the app that handles it), or a folder
// in the file manager.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace tidewell::platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // `target` is an http(s) link or an absolute folder path; anything else is
  // refused. Returns whether it was handed on.
  virtual bool Open(std::string_view target) = 0;
};

// What Open accepts: an http or https link without spaces or control
// characters, or an absolute path.
bool IsOpenableTarget(std::string_view target);

// Hands targets to the desktop's opener, xdg-open, as an argument vector:
// never through a shell. The child is not waited for.
class XdgLinkOpener final : public LinkOpener {
 public:
  ~XdgLinkOpener() override;
  bool Open(std::string_view target) override;

 private:
  void ReapEnded();  // openers that have finished handing the target on
  std::vector<pid_t> children_;
};

}  // namespace tidewell::platform

/*
 * Checks a target and starts xdg-open for it, keeping the child's pid. Each Open, and the
 * destructor, first collects children that have ended, so they do not stay behind as zombies.
 */
#include "platform/open_link.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

extern char** environ;

namespace tidewell::platform {

bool IsOpenableTarget(std::string_view target) {
  // Without the cast, UTF-8 bytes could be negative where char is signed and count as control
  // characters.
  const bool control =
      std::ranges::any_of(target, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  if (control) return false;
  for (std::string_view scheme : {"https://", "http://"})
    if (target.starts_with(scheme)) return target.size() > scheme.size() && target.find(' ') == std::string_view::npos;
  return target.starts_with('/');
}

XdgLinkOpener::~XdgLinkOpener() { ReapEnded(); }

bool XdgLinkOpener::Open(std::string_view target) {
  ReapEnded();
  if (!IsOpenableTarget(target)) return false;
  std::string program = "xdg-open";
  std::string argument(target);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // Success means the child was started, not that the target opened.
  if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  children_.push_back(child);
  return true;
}

void XdgLinkOpener::ReapEnded() {
  // WNOHANG returns 0 only while the child still runs; its pid or an error both drop the entry.
  std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace tidewell::platform

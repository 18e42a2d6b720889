/*
 * Hands a web link to the desktop by spawning xdg-open as a separate process. Open throws
 * std::runtime_error for a refused link or a failed start; the exit status of xdg-open is not
 * looked at.
 */
#include "platform/xdg_link_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace tidewell::platform {

void XdgLinkOpener::Open(std::string_view url) {
  if (!IsWebLink(url)) throw std::runtime_error("not a web link: " + std::string(url));
  std::string program = "xdg-open";
  // The argument vector needs writable, NUL-terminated text, which a string_view does not promise,
  // so the link is copied.
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};

  posix_spawn_file_actions_t files;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&files);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // In a session of its own the child does not get a Ctrl-C typed in this program's terminal.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), &files, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawnp returns the error number instead of setting errno.
  if (rc != 0)
    throw std::runtime_error("cannot start xdg-open (Debian package xdg-utils): " + std::string(std::strerror(rc)));
  // xdg-open ends once the browser has the link; reaping it off the main thread leaves no zombie.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace tidewell::platform

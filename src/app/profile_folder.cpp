/*
 * Decides whether a folder may serve as a profile, throwing at the first condition that fails.
 * Preparing and checking share the same tests of the folder; preparing also tightens its mode,
 * while checking looks for the database. The name test touches no file.
 */
#include "app/profile_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/profile_files.h"

namespace tidewell {
namespace {

[[noreturn]] void Refuse(const std::filesystem::path& folder, std::string_view why) {
  throw ProfileFolderError(fmt::format("the profile folder {} {}", folder.string(), why));
}

// Follows a symbolic link: what counts is whose folder it leads to.
struct stat Checked(const std::filesystem::path& folder, uid_t owner) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) Refuse(folder, std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) Refuse(folder, "is not a folder");
  if (info.st_uid != owner) Refuse(folder, fmt::format("belongs to another user (uid {})", info.st_uid));
  if (info.st_mode & S_IWOTH) Refuse(folder, "may be written to by other users");
  return info;
}

}  // namespace

bool IsPlainProfileName(std::string_view name) {
  constexpr std::size_t LONGEST = 64;
  if (name.empty() || name.size() > LONGEST || name.front() == '.') return false;
  for (const char c : name) {
    // Explicit ASCII ranges keep the result independent of the locale and turn away '/' and every
    // byte of a multibyte UTF-8 character.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

void PrepareProfileFolder(const std::filesystem::path& folder, uid_t owner) {
  std::error_code error;
  const bool made = std::filesystem::create_directories(folder, error);
  if (error) Refuse(folder, "cannot be made: " + error.message());
  // Must come before Checked: under a umask of 0 the new folder has mode 0777, which Checked would
  // refuse.
  if (made && ::chmod(folder.c_str(), 0700) != 0)  // the umask may have left it open to others
    Refuse(folder, std::string("cannot be made private: ") + std::strerror(errno));
  const struct stat info = Checked(folder, owner);
  // An existing 0755 folder passes Checked and is narrowed here, after its owner is known.
  if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
    Refuse(folder, std::string("cannot be made private: ") + std::strerror(errno));
}

void CheckExistingProfile(const std::filesystem::path& folder, uid_t owner) {
  Checked(folder, owner);
  struct stat info {};
  const auto database = platform::ProfileFiles(folder).Preferences();
  // lstat, unlike the stat in Checked, follows no link, so a symbolic link in the database's place
  // is refused.
  if (::lstat(database.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) Refuse(folder, "holds no profile");
}

}  // namespace tidewell

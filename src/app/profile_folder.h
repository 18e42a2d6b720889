// A profile folder holds the user's saved game, notes and log: it must be the
// user's alone. Profiles are named by plain names under the data folder.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tidewell {

struct ProfileFolderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Letters, digits, '-', '_' and '.', at most 64, not starting with '.': never
// a path, "..", or a hidden folder.
bool IsPlainProfileName(std::string_view name);

// Makes the folder (mode 0700) when it is missing. Refuses, with a
// ProfileFolderError naming the folder and why, one that is not a folder,
// belongs to another user than `owner`, or that others may write to; one of
// ours that others may read is made 0700.
void PrepareProfileFolder(const std::filesystem::path& folder, uid_t owner = ::geteuid());

// The same refusals without creating or changing anything, and the folder
// must hold the profile's database: for a process that serves an existing
// profile (the reminder agent).
void CheckExistingProfile(const std::filesystem::path& folder, uid_t owner = ::geteuid());

}  // namespace tidewell

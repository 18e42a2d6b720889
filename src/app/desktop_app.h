// The desktop program: one run of the app in a window, frame after frame,
// until the user closes it or the app quits.
#pragma once

#include <filesystem>
#include <string>

namespace tidewell {

struct DesktopOptions {
  std::filesystem::path dataDir;   // the profile folder
  std::filesystem::path assetDir;  // screen data, images, sounds
  std::string openLink;            // a link of the online service's mail, opened once the app has started
};

// Runs until the window is closed; returns the program's exit status (1 when
// the saved game could not be loaded and the window showed why).
int RunDesktopApp(const DesktopOptions& options);

}  // namespace tidewell

// The screen shown instead of the game when the saved game cannot be loaded:
// why, which file, and what to do. Nothing is written to the file, and no
// part of the game runs without its record.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

struct SaveProblem {
  std::string reason;          // for the user: "the save file is damaged", ...
  std::filesystem::path file;  // the profile's database
};

class SaveErrorScreen final : public platform::Cloneable<SaveErrorScreen, platform::Behaviour> {
 public:
  static constexpr int SCREEN = 2;  // after the splash and the main screen
  static constexpr std::string_view ADVICE =
      "Nothing in the file has been changed. Close Tidewell, put right what is named above (free some disk "
      "space, give the file back to your user, or move it away to start afresh), then start Tidewell again.";

  // Why the saved game cannot be loaded in this run; none while all is well.
  static std::optional<SaveProblem> problem;
  static void ResetStatics() { problem.reset(); }

  std::string_view TypeName() const override { return "SaveErrorScreen"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);
  void Start() override;
  // The screen's one button: ends the app.
  void Quit();
};

}  // namespace tidewell

// The command line of `tidewell` and of the headless runner it hands
// `--headless` over to: both read the same options.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/headless_runner.h"

namespace tidewell {

extern const std::string_view USAGE;

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool reminderAgent = false;  // shows the profile's reminders while the app is closed
  RunnerOptions runner;
  std::optional<std::string> script;
  std::string openLink;
};

// Nothing when the arguments do not go together (USAGE says how they do). The
// headless runner reads its command line as if it held `--headless`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, bool headlessProgram);

}  // namespace tidewell

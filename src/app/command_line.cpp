/*
 * Turns the program's arguments into a CommandLine, or into nothing when they are not valid.
 * ParseOptions walks them once from left to right over preset defaults, so a repeated option
 * overwrites the earlier one. ParseCommandLine then checks which options may stand together; as it
 * does so after the walk, their order does not matter.
 */
#include "app/command_line.h"

#include <exception>

#include "app/app.h"
#include "app/profile_folder.h"
#include "platform/clock.h"

namespace tidewell {

// The extern declaration in the header gives this const external linkage; without that include it
// would be local to this file.
const std::string_view USAGE = R"(usage: tidewell [--profile NAME | --data-dir DIR] [--open-link URL]
       tidewell --headless [options]
       tidewell --reminder-agent [--profile NAME | --data-dir DIR]
       tidewell [--headless] --help
  --profile NAME   the profile $XDG_DATA_HOME/tidewell/NAME (default: default); NAME is
                   letters, digits, '-', '_' and '.', not starting with '.'
  --data-dir DIR   the profile folder (default: $XDG_DATA_HOME/tidewell/default)
  --open-link URL  opens a link of the app's account e-mails once the app has started
  --now TIME       local wall clock at launch, e.g. 2026-12-26T09:30:00 (default: now)
  --culture NAME   device culture, e.g. en-US (default: en-US)
  --seed N         random seed (default: 1)
  --script FILE    commands to run (default: standard input)
  --assets DIR     screen data, images, sounds and data/settings.json (default: the build's)
)";

namespace {

// `scriptOptions`: set by the options that only the headless runner takes.
std::optional<CommandLine> ParseOptions(int argc, char** argv, bool& scriptOptions) {
  CommandLine arguments;
  // --profile and --data-dir both write this field, so the later of the two wins.
  arguments.runner.dataDir = App::DefaultDataDir("default");
  arguments.runner.assetDir = TIDEWELL_ASSET_DIR;
  arguments.runner.now = platform::SystemClock().Now();
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // Moves `i` onto the value, so the loop does not read it as an option. Whatever follows is
    // taken: in `--script --seed 3` the script is "--seed", and "3" is then refused as an unknown
    // option.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (option == "--headless") {
      arguments.headless = true;
    } else if (option == "--help") {
      arguments.help = true;
    } else if (option == "--open-link") {
      auto link = value();
      if (!link) return std::nullopt;
      arguments.openLink = *link;
    } else if (option == "--reminder-agent") {
      arguments.reminderAgent = true;
    } else if (option == "--profile") {
      auto profile = value();
      // Checked before the name becomes part of a path.
      if (!profile || !IsPlainProfileName(*profile)) return std::nullopt;
      arguments.runner.dataDir = App::DefaultDataDir(*profile);
    } else if (option == "--data-dir") {
      auto dir = value();
      if (!dir) return std::nullopt;
      arguments.runner.dataDir = *dir;
    } else if (option == "--now") {
      scriptOptions = true;
      auto text = value();
      auto now = text ? platform::DateTime::ParseIso(*text) : std::nullopt;
      if (!now) return std::nullopt;
      arguments.runner.now = *now;
    } else if (option == "--culture") {
      scriptOptions = true;
      auto culture = value();
      if (!culture) return std::nullopt;
      arguments.runner.culture = *culture;
    } else if (option == "--seed") {
      scriptOptions = true;
      auto seed = value();
      if (!seed) return std::nullopt;
      // std::stoul throws when the text does not start with a number or the number is out of its
      // range; both end as a refused command line.
      try {
        arguments.runner.seed = static_cast<std::uint32_t>(std::stoul(*seed));
      } catch (const std::exception&) {
        return std::nullopt;
      }
    } else if (option == "--assets") {
      // Leaves `scriptOptions` alone, so the desktop app takes this option too.
      auto dir = value();
      if (!dir) return std::nullopt;
      arguments.runner.assetDir = *dir;
    } else if (option == "--script") {
      scriptOptions = true;
      arguments.script = value();
      if (!arguments.script) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return arguments;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, bool headlessProgram) {
  bool scriptOptions = false;
  auto arguments = ParseOptions(argc, argv, scriptOptions);
  if (!arguments) return std::nullopt;
  // Comes before the checks below, so the headless runner's own program is held to the same rules
  // as `--headless`.
  arguments->headless = arguments->headless || headlessProgram;
  // `--seed 3` alone is refused, while `--headless --seed 3` passes. An empty link counts as none
  // given.
  if ((!arguments->headless && scriptOptions) ||
      (!arguments->openLink.empty() && (arguments->headless || arguments->reminderAgent)) ||
      (arguments->reminderAgent && arguments->headless))
    return std::nullopt;
  return arguments;
}

}  // namespace tidewell

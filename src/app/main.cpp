// The program: `tidewell [--profile NAME | --data-dir DIR]` opens the app's
// window; `tidewell --headless [options]` runs a script against the app.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/desktop_app.h"
#include "app/headless_runner.h"
#include "app/profile_folder.h"
#include "app/reminder_agent.h"
#include "platform/clock.h"
#include "platform/desktop/error_dialog.h"

namespace {

constexpr std::string_view USAGE = R"(usage: tidewell [--profile NAME | --data-dir DIR] [--open-link URL]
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

struct Arguments {
  bool headless = false;
  bool help = false;
  bool reminderAgent = false;  // shows the profile's reminders while the app is closed
  bool scriptOptions = false;  // options that only the headless runner takes
  tidewell::RunnerOptions runner;
  std::optional<std::string> script;
  std::string openLink;
};

std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments arguments;
  arguments.runner.dataDir = tidewell::App::DefaultDataDir("default");
  arguments.runner.assetDir = TIDEWELL_ASSET_DIR;
  arguments.runner.now = tidewell::platform::SystemClock().Now();
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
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
      if (!profile || !tidewell::IsPlainProfileName(*profile)) return std::nullopt;
      arguments.runner.dataDir = tidewell::App::DefaultDataDir(*profile);
    } else if (option == "--data-dir") {
      auto dir = value();
      if (!dir) return std::nullopt;
      arguments.runner.dataDir = *dir;
    } else if (option == "--now") {
      arguments.scriptOptions = true;
      auto text = value();
      auto now = text ? tidewell::platform::DateTime::ParseIso(*text) : std::nullopt;
      if (!now) return std::nullopt;
      arguments.runner.now = *now;
    } else if (option == "--culture") {
      arguments.scriptOptions = true;
      auto culture = value();
      if (!culture) return std::nullopt;
      arguments.runner.culture = *culture;
    } else if (option == "--seed") {
      arguments.scriptOptions = true;
      auto seed = value();
      if (!seed) return std::nullopt;
      try {
        arguments.runner.seed = static_cast<std::uint32_t>(std::stoul(*seed));
      } catch (const std::exception&) {
        return std::nullopt;
      }
    } else if (option == "--assets") {
      auto dir = value();
      if (!dir) return std::nullopt;
      arguments.runner.assetDir = *dir;
    } else if (option == "--script") {
      arguments.scriptOptions = true;
      arguments.script = value();
      if (!arguments.script) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return arguments;
}

// The agent is a small program of its own: this one, with SDL loaded, makes way for it.
int StartReminderAgent(const std::filesystem::path& dataDir) {
  try {
    std::string program = tidewell::ReminderAgentProgram().string();
    std::string option = "--data-dir";
    std::string folder = dataDir.string();
    std::array<char*, 4> argv{program.data(), option.data(), folder.data(), nullptr};
    ::execv(program.c_str(), argv.data());
    std::cerr << "tidewell: cannot start " << program << ": " << std::strerror(errno) << '\n';
  } catch (const std::exception& failure) {
    std::cerr << "tidewell: " << failure.what() << '\n';
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto arguments = Parse(argc, argv);
  if (!arguments || (!arguments->headless && arguments->scriptOptions) ||
      (!arguments->openLink.empty() && (arguments->headless || arguments->reminderAgent)) ||
      (arguments->reminderAgent && arguments->headless)) {
    std::cerr << USAGE;
    return 2;
  }
  if (arguments->help) {
    std::cout << USAGE;
    if (arguments->headless) {
      std::cout << '\n';
      tidewell::HeadlessRunner::WriteHelp(std::cout);
    }
    return 0;
  }
  if (arguments->reminderAgent) return StartReminderAgent(arguments->runner.dataDir);
  if (!arguments->headless) {
    try {
      return tidewell::RunDesktopApp({arguments->runner.dataDir, arguments->runner.assetDir, arguments->openLink});
    } catch (const std::exception& failure) {
      std::cerr << "tidewell: " << failure.what() << '\n';
      tidewell::platform::desktop::ShowErrorDialog("Tidewell cannot start", failure.what());
      return 1;
    }
  }
  tidewell::HeadlessRunner runner(arguments->runner, std::cout, std::cerr);
  if (!arguments->script) return runner.Run(std::cin);
  std::ifstream script(*arguments->script);
  if (!script) {
    std::cerr << "cannot read " << *arguments->script << '\n';
    return 2;
  }
  return runner.Run(script);
}

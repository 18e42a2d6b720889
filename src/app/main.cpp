// The program: `tidewell [--profile NAME | --data-dir DIR]` opens the app's
// window; `tidewell --headless [options]` runs a script against the app in the
// headless runner, `tidewell --reminder-agent` shows reminders while the app is
// closed. Both are programs of their own without SDL, started from beside this one.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/desktop_app.h"
#include "app/reminder_agent.h"
#include "platform/desktop/error_dialog.h"
#include "platform/shared_module.h"

namespace {

// Replaces this process with `program` (`arguments` after its name); returns
// only when that cannot be done, with the exit code.
int HandOver(std::filesystem::path (*program)(), std::vector<std::string> arguments) {
  try {
    const std::string path = program().string();
    arguments.insert(arguments.begin(), path);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    std::cerr << "tidewell: cannot start " << path << ": " << std::strerror(errno) << '\n';
  } catch (const std::exception& failure) {
    std::cerr << "tidewell: " << failure.what() << '\n';
  }
  return 1;
}

std::filesystem::path HeadlessRunnerProgram() { return tidewell::platform::BesideRunningProgram("tidewell-headless"); }

}  // namespace

int main(int argc, char** argv) {
  auto arguments = tidewell::ParseCommandLine(argc, argv, false);
  if (!arguments) {
    std::cerr << tidewell::USAGE;
    return 2;
  }
  if (arguments->headless) return HandOver(HeadlessRunnerProgram, {argv + 1, argv + argc});
  if (arguments->help) {
    std::cout << tidewell::USAGE;
    return 0;
  }
  if (arguments->reminderAgent)
    return HandOver(tidewell::ReminderAgentProgram, {"--data-dir", arguments->runner.dataDir.string()});
  try {
    return tidewell::RunDesktopApp({arguments->runner.dataDir, arguments->runner.assetDir, arguments->openLink});
  } catch (const std::exception& failure) {
    std::cerr << "tidewell: " << failure.what() << '\n';
    tidewell::platform::desktop::ShowErrorDialog("Tidewell cannot start", failure.what());
    return 1;
  }
}

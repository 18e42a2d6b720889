// The files a generator writes and the command line of the generator:
//   generate_screen_data DIR          writes every panel's files into DIR
//   generate_screen_data --check DIR  reports each committed file that differs from what it would write
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen_kit.h"

namespace tidewell::screen_kit {

struct GeneratedFile {
  std::string name;  // relative to DIR, e.g. "habit_tracker/add_habit.json"
  Json content;      // one object
};
using GeneratedFiles = std::vector<GeneratedFile>;

// How to write the files again, as their "_generated" note says.
inline constexpr std::string_view REGENERATE_COMMAND = "cmake --build --preset debug --target screen_data";

// Returns the program's exit status: 0 when written, up to date or asked for
// --help, 1 when a file is stale, 2 on a wrong command line.
int WriteOrCheck(std::string_view program, int argc, char** argv, const GeneratedFiles& files);

}  // namespace tidewell::screen_kit

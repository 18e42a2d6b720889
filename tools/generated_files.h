// The command line every screen-data generator shares:
//   PROGRAM DIR          writes its files into DIR
//   PROGRAM --check DIR  reports each committed file that differs from what it would write
#pragma once

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "screen_json.h"

namespace tidewell::screen_json {

struct GeneratedFile {
  std::string name;  // relative to DIR
  Json content;
};

// Returns the program's exit status: 0 when written or up to date, 1 when a
// file is stale, 2 on a wrong command line.
inline int WriteOrCheck(std::string_view program, int argc, char** argv, const std::vector<GeneratedFile>& files) {
  const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
  if (!check && argc != 2) {
    std::cerr << "usage: " << program << " [--check] DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  int stale = 0;
  for (const GeneratedFile& file : files) {
    const std::string text = file.content.dump(1) + "\n";
    const std::filesystem::path path = dir / file.name;
    if (!check) {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << text;
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream committed;
    committed << in.rdbuf();
    if (committed.str() != text) {
      std::cerr << path.string() << " is not up to date: run " << program << " " << dir.string() << "\n";
      ++stale;
    }
  }
  return stale == 0 ? 0 : 1;
}

}  // namespace tidewell::screen_json

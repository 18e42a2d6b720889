// Loads and migrates the saved game of a profile once, as start-up does, in
// a process of its own, and prints how long that took in nanoseconds:
// load_state_once DIR. The fresh-process figure of bench/load_state_bench.
#include <chrono>
#include <filesystem>
#include <iostream>

#include "core/state_store.h"
#include "core/tech_debt.h"
#include "discarding_log.h"
#include "platform/icu_culture.h"
#include "platform/profile_files.h"
#include "platform/profile_preferences.h"

namespace tidewell {
namespace {

// False when the saved game could not be read whole.
bool LoadOnce(const std::filesystem::path& profile) {
  platform::ProfilePreferences preferences{platform::ProfileFiles(profile), StateStore::PLAYERPREF_STATE};
  const platform::IcuCulture culture("en-US");
  bench::DiscardingLog log;
  const auto start = std::chrono::steady_clock::now();
  StateStore::Loaded loaded = StateStore::Load(preferences, log);
  RunTechDebt(loaded.state, culture, log);
  const auto took = std::chrono::steady_clock::now() - start;
  std::cout << std::chrono::duration_cast<std::chrono::nanoseconds>(took).count() << '\n';
  return !loaded.keptAside;
}

}  // namespace
}  // namespace tidewell

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: load_state_once DIR\n";
    return 2;
  }
  return tidewell::LoadOnce(argv[1]) ? 0 : 1;
}

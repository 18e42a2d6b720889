// Generates the screen data under assets/scene/ from the panel files of
// tools/ (see panels.h) and the game's own tables.
//
//   generate_screen_data DIR          writes the files into DIR
//   generate_screen_data --check DIR  exits 1 when a file in DIR differs
#include <array>

#include "generated_files.h"
#include "panels.h"

namespace {

using namespace tidewell::panels;

constexpr std::array PANELS{&RoomsScreen,       &BunnyScreen,        &ClickerScreen,       &RoomSelectionScreen,
                            &MainPopupsScreen,  &FirstStartScreen,   &AnnouncementsScreen, &DailyRewardsScreen,
                            &HealthDecayScreen, &HabitTrackerScreen, &ReminderPanelsScreen, &SaveProblemsScreen,
                            &SetHabitTimerScreen, &NotesScreen, &PlatformOverlaysScreen, &StoreScreen, &TutorialScreen, &SettingsScreen,
                            &DailyCheckinScreen, &MoodSelectionScreen, &StatsScreen, &CloudScreen, &LeaderboardsScreen,
                            &DeveloperToolsScreen};

}  // namespace

int main(int argc, char** argv) {
  tidewell::screen_kit::GeneratedFiles files;
  for (const auto panel : PANELS)
    for (auto& file : panel()) files.push_back(std::move(file));
  return tidewell::screen_kit::WriteOrCheck("generate_screen_data", argc, argv, files);
}

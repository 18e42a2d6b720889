// The panel files of the screen-data generator: one function per file under
// tools/, each returning the files it writes under assets/scene/. A new panel
// adds its function here and to PANELS in generate_screen_data.cpp.
#pragma once

#include "generated_files.h"

namespace tidewell::panels {

using screen_kit::GeneratedFiles;

GeneratedFiles RoomsScreen();           // rooms_screen.cpp: rooms, dirty items, furniture, room lights
GeneratedFiles BunnyScreen();           // bunny_screen.cpp: the pet, its eye looks and costume layers
GeneratedFiles ClickerScreen();         // clicker_screen.cpp: the clicker and the gain animations
GeneratedFiles RoomSelectionScreen();   // room_selection_screen.cpp
GeneratedFiles MainPopupsScreen();      // main_popups_screen.cpp: level up, new room, new item, no energy, sorry
GeneratedFiles FirstStartScreen();      // first_start_screen.cpp: welcome, the pet's name, the kept save
GeneratedFiles AnnouncementsScreen();   // announcements_screen.cpp: what's new, the referral teaser
GeneratedFiles DailyRewardsScreen();    // daily_rewards_screen.cpp: the panel and its daily-luck popup
GeneratedFiles HealthDecayScreen();     // health_decay_screen.cpp: the popup of a decay that cost levels
GeneratedFiles HabitTrackerScreen();    // habit_tracker_screen.cpp: week view, habit row, forms, its popups
GeneratedFiles ReminderPanelsScreen();  // reminder_panels_screen.cpp: the two reminder panels
GeneratedFiles SaveProblemsScreen();    // save_problems_screen.cpp: a failed save's banner, the load error panel
GeneratedFiles SetHabitTimerScreen();   // set_habit_timer_screen.cpp: the focus timer
GeneratedFiles NotesScreen();           // notes_screen.cpp: notes by day and the to-do list
GeneratedFiles CloudScreen();           // cloud_screen.cpp: the account panel, cloud save and referrals
GeneratedFiles LeaderboardsScreen();    // leaderboards_screen.cpp: the list, its row and the submission form

}  // namespace tidewell::panels

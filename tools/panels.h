// The panel files of the screen-data generator: one function per file under
// tools/, each returning the files it writes under assets/scene/. A new panel
// adds its function here and to PANELS in generate_screen_data.cpp.
#pragma once

#include <string_view>

#include "generated_files.h"

namespace tidewell::panels {

using screen_kit::GeneratedFiles;
using screen_kit::Json;

GeneratedFiles RoomsScreen();           // rooms_screen.cpp: rooms, dirty items, furniture, room lights
GeneratedFiles BunnyScreen();           // bunny_screen.cpp: the pet, its eye looks and costume layers
GeneratedFiles ClickerScreen();         // clicker_screen.cpp: the clicker and the gain animations
GeneratedFiles RoomSelectionScreen();   // room_selection_screen.cpp
GeneratedFiles MainPopupsScreen();      // main_popups_screen.cpp: level up, new room, new item, no energy, sorry
GeneratedFiles FirstStartScreen();      // first_start_screen.cpp: the pet's name, the kept save
GeneratedFiles TutorialScreen();        // tutorial_screen.cpp: the first-run tutorial
GeneratedFiles AnnouncementsScreen();   // announcements_screen.cpp: what's new, the referral teaser
GeneratedFiles DailyRewardsScreen();    // daily_rewards_screen.cpp: the panel and its daily-luck popup
GeneratedFiles PlatformOverlaysScreen();  // platform_overlays_screen.cpp: house ad, review prompt, share sheet, title
// The practice countdown of the two ad offers (daily_rewards_screen.cpp); its close button runs `closeHandler`.
screen_kit::Json PracticeCountdownPanel(std::string_view closeHandler);
GeneratedFiles HealthDecayScreen();     // health_decay_screen.cpp: the popup of a decay that cost levels
GeneratedFiles HabitTrackerScreen();    // habit_tracker_screen.cpp: week view, habit row, forms, its popups
GeneratedFiles ReminderPanelsScreen();  // reminder_panels_screen.cpp: the two reminder panels
GeneratedFiles SaveProblemsScreen();    // save_problems_screen.cpp: a failed save's banner, the load error panel
GeneratedFiles SetHabitTimerScreen();   // set_habit_timer_screen.cpp: the focus timer
GeneratedFiles NotesScreen();           // notes_screen.cpp: notes by day and the to-do list
GeneratedFiles CloudScreen();           // cloud_screen.cpp: the account panel, cloud save and referrals, the
                                        // page of a password-reset link
GeneratedFiles LeaderboardsScreen();    // leaderboards_screen.cpp: the list, its row and the submission form
GeneratedFiles StoreScreen();           // store_screen.cpp: tabs, filters, the grid's scroll view, its popups
GeneratedFiles SettingsScreen();        // settings_screen.cpp: the settings panel and its dialogs
GeneratedFiles DailyCheckinScreen();    // daily_checkin_screen.cpp: the check-in panel
GeneratedFiles MoodSelectionScreen();   // mood_selection_screen.cpp: the daily mood prompt
GeneratedFiles StatsScreen();           // stats_screen.cpp: the statistics panel, its calendar and mood editor

// Pieces that several panels share.
// "TimeSelection" of a reminder form: hours, minutes, AM/PM with its arrows and the 24-hour switch.
Json TimeSelection(std::string_view ampmHandler, std::string_view is24HourHandler);  // reminder_panels_screen.cpp
// The check-in reminder editor "DailyCheckinEdit", hosted by the settings panel.     daily_checkin_screen.cpp
Json DailyCheckinEdit();
// A mood panel: the fifteen mood buttons, "Highlight", the note "InputField" and its two buttons.
struct MoodPanelLook {
  std::string_view name;
  std::string_view title;
  std::string_view pressedHandler;
  std::string_view confirmHandler;
  std::string_view closeHandler;
};
Json MoodPanel(const MoodPanelLook& look);  // mood_selection_screen.cpp
// "lock": covers the whole screen, a panel's close control too, while a step of an online panel waits for
// the service.                                                                       cloud_screen.cpp
Json OnlineLock();

}  // namespace tidewell::panels

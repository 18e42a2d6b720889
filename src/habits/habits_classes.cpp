#include "habits/habits_classes.h"

#include "habits/daily_checkin.h"
#include "habits/daily_checkin_reminders.h"
#include "habits/habit_tracker.h"
#include "habits/mood_selection.h"
#include "habits/notes.h"
#include "habits/set_habit_timer.h"
#include "habits/stats.h"

namespace tidewell {

namespace {
constexpr GameClass HABITS_CLASSES[] = {
    ClassRow<HabitTracker>(),
    ClassRow<SetHabitTimer>(),
    ClassRow<Notes>(),
    ClassRow<DailyCheckin>(),
    ClassRow<DailyCheckinReminders>(),
    ClassRow<MoodSelection>(),
    ClassRow<Stats>(),
};
}  // namespace

GameClassTable HabitsClasses() { return HABITS_CLASSES; }

}  // namespace tidewell

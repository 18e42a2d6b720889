/*
 * Lists the behaviour classes of the habit screens in one constant table, which the single
 * function here hands out.
 */
#include "habits/habits_classes.h"

#include "habits/habit_tracker.h"
#include "habits/notes.h"
#include "habits/set_habit_timer.h"

namespace tidewell {

namespace {
constexpr GameClass HABITS_CLASSES[] = {
    ClassRow<HabitTracker>(),
    ClassRow<SetHabitTimer>(),
    ClassRow<Notes>(),
};
}  // namespace

GameClassTable HabitsClasses() { return HABITS_CLASSES; }

}  // namespace tidewell

/*
 * Passes a press on a row of the timer's habit list to the SetHabitTimer behaviour on its panel.
 * The row keeps no state and hands over its own object, whose name tells which habit it stands
 * for.
 */
#include "habits/habit_timer_habit_item_prefab.h"

#include "habits/set_habit_timer.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"

namespace tidewell {

void HabitTimerHabitItemPrefab::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<HabitTimerHabitItemPrefab>("HabitTimerHabitItemPrefab");
  registry.Register("HabitTimerHabitItemPrefab.HabitItemButton", &HabitTimerHabitItemPrefab::HabitItemButton);
}

void HabitTimerHabitItemPrefab::HabitItemButton() {
  GetScene().Find(SetHabitTimer::PANEL).Get<SetHabitTimer>().ChooseRow(Object());
}

}  // namespace tidewell

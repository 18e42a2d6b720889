// A saved game after years of use, for benchmarks of saving it. Header-only:
// benchmarks use it too.
#pragma once

#include <string>

#include "core/state.h"
#include "platform/date_time.h"

namespace tidewell::testing {

// Years of use: 15 habits with `historyYears` years of history each, 1,000
// notes, 1,000 moods and 200 owned items.
inline State HeavyRecord(int historyYears = 3) {
  const platform::DateTime start = *platform::DateTime::FromCivil(2023, 1, 1);
  State state;
  state.habitList.clear();
  for (int h = 0; h < 15; ++h) {
    HabitItem habit;
    habit.name = "Habit number " + std::to_string(h);
    habit.goalPerWeek = 1 + h % 7;
    habit.priority = "medium";
    for (int day = 0; day < historyYears * 365; ++day) habit.completeHistory.push_back(platform::DayKey(start.AddDays(day)));
    habit.notification.daysOfWeek = {"mon", "wed", "fri"};
    state.habitList.push_back(std::move(habit));
  }
  for (int n = 0; n < 1000; ++n) {
    state.notes.push_back({platform::DayKey(start.AddDays(n)),
                           "Slept well, walked the dog, read two chapters and cooked dinner with friends. #" +
                               std::to_string(n)});
    state.moodHistory.push_back({"good", start.AddDays(n).Ticks(), "calm day"});
  }
  for (int i = 0; i < 200; ++i) {
    OwnedItem item;
    item.isDraggable = true;
    item.id = "item_" + std::to_string(i);
    item.category = "garden";
    item.visible = i % 2 == 0;
    item.draggableX = 12.5f * static_cast<float>(i);
    item.draggableY = -3.25f * static_cast<float>(i);
    item.draggableRoom = i % 4;
    state.ownedItems.push_back(std::move(item));
  }
  return state;
}

}  // namespace tidewell::testing

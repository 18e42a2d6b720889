// The behaviour on the root of each row of the focus timer's habit list. A row
// is named by its habit's index in the saved list.
#pragma once

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class HabitTimerHabitItemPrefab final : public platform::Cloneable<HabitTimerHabitItemPrefab, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "HabitTimerHabitItemPrefab"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // The row's "Button": chooses this row's habit.
  void HabitItemButton();
};

}  // namespace tidewell

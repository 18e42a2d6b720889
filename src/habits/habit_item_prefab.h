// The behaviour on the root of each habit row of the week view. A row finds
// its habit by its own name, the habit's index in the saved list.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/behaviour.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
}  // namespace tidewell::platform

namespace tidewell {

class HabitTracker;

class HabitItemPrefab final : public platform::Cloneable<HabitItemPrefab, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "HabitItemPrefab"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // A day's dot: asks to confirm the completion of column `index` (0..6).
  void HabitCompleteClick(int index);
  // The name button: opens the details panel on this row's habit.
  void HabitNameMoreOptions();

  // The row of a habit index among the children of `content`, skipping rows
  // that wait for their destruction at the end of the frame.
  static platform::GameObject* FindLiveRow(const platform::GameObject& content, std::size_t index);
  // A row's habit index read from its name; nullopt for a name that is none.
  static std::optional<std::size_t> RowIndex(const platform::GameObject& row);

 private:
  HabitTracker& Tracker() const;
};

}  // namespace tidewell

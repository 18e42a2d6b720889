// The check-in panel "DailyCheckin": a daily check-in that builds a streak
// surviving one missed day, the awards of the best and current streaks, the
// perfect-attendance plaque's looks and the menu button's cue.
#pragma once

#include <string_view>

#include "platform/behaviour.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
}  // namespace tidewell::platform

namespace tidewell {

class DailyCheckin final : public platform::Cloneable<DailyCheckin, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "DailyCheckin"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  void OnEnable() override;
  void ConfirmCheckin();

  // The menu button is tinted while today's check-in is still open.
  static void UpdateDailyCheckinMenuIconVisualCue();
  // Every object that shows the plaque takes the look of the best streak.
  static void UpdateAllPerfectAttendanceItems();
  static void UpdatePerfectAttendanceItem(platform::GameObject& perfectAttendanceObject);

 private:
  void ResetCurrentStreak();
  void UpdateCheckinInteractability();
  void UpdateStatsText();
  void UpdateLastCheckinTime();
  void GrantAwardsIfAny();
};

}  // namespace tidewell

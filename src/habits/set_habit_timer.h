// The focus-timer panel "SetHabitTimer": the user picks a habit and a number
// of minutes and starts a countdown shown in the menu bar (the core counts it
// down each frame); concluding it completes the habit for today through the
// habit tracker's own dot and confirmation.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/screen_path.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
class Text;
}  // namespace tidewell::platform

namespace tidewell {

struct HabitItem;

class SetHabitTimer final : public platform::Cloneable<SetHabitTimer, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "SetHabitTimer"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);
  static void ResetStatics();

  // --- Shared state of the run (nothing of the timer is saved) ------------------
  static int lastHabitItemSelectedIndex;  // row chosen in this visit of the panel; -1: none
  static float habitTimerTimeRemaining;   // seconds left; above 0 while a countdown runs
  static int setHabitTimerMinutes;        // the slider's minutes

  static const platform::ScreenPath PANEL;  // "Canvas/SetHabitTimer"

  static constexpr std::string_view MESSAGE_NO_HABIT = "Choose a habit to focus on first.";
  static constexpr std::string_view MESSAGE_NO_MINUTES = "Set the timer to at least 1 minute.";

  // Ends the countdown and completes its habit for today, on the core's hub
  // so that no panel closing cuts it short.
  static void Conclude();
  static platform::Routine ConcludeAutomation();

  // --- Hooks and handlers -------------------------------------------------------
  void Awake() override;
  void OnEnable() override;
  void StartHabitButton();
  void OnValueChangedSetHabitTimer(float value);
  void RedirectToHabitTracker();
  // A row's button: `row` is the row's root, named by its habit's index.
  void ChooseRow(platform::GameObject& row);

 private:
  void RefreshHabitList();
  void ShowMessage(std::string_view message);

  platform::GameObject* habitItemPrefab = nullptr;  // the row template, inactive in the screen data
  platform::GameObject* habitListContent = nullptr;
  platform::Text* setHabitTimerText = nullptr;

  // Habits are told apart by their run identity, so a reorder or a delete
  // while the countdown runs cannot redirect its completion.
  static std::uint64_t chosenHabit_;  // chosen in this visit; 0: none
  static std::uint64_t timedHabit_;   // the running countdown's habit; 0: none
  static std::uint64_t lastIdentity_;
  static std::uint64_t IdentityOf(HabitItem& habit);
};

}  // namespace tidewell

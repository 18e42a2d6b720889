// The first-run tutorial: a scripted overlay with its own copies of the menu,
// the focus timer, the habit tracker, the clicker and the bedroom. Its buttons
// move it on (Next); between taps it plays short demonstrations. Only its
// first completion changes the saved game. Each tutorial keeps an untouched
// copy of itself, which takes its place when it finishes, so it can be replayed.
#pragma once

#include <string_view>

#include "platform/behaviour.h"
#include "platform/routine.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class Tutorial final : public platform::Cloneable<Tutorial, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Tutorial"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // The first activation keeps the pristine copy.
  void OnEnable() override;
  // Advances the script by one step; the step after the last finishes.
  void Next();
  int Step() const { return step; }

  static constexpr std::string_view TUT_BASE_MSG =
      "Tutorial finished!\n\nFinish habits to gain energy to clean items & level up!\n\nLeveling up unlocks more "
      "furniture & rooms!\n\nCarrots are earned in various ways and used to purchase rabbit cosmetics & items!";
  static constexpr std::string_view REWARD_LINE = "\n\nYou earned 100 energy & carrots!";
  static constexpr int REWARD = 100;
  static constexpr int LAST_STEP = 5;
  static constexpr int CLICKER_STEPS = 50;

 private:
  platform::Routine HabitTimerAnimation();
  platform::Routine CloseHabitTrackerAfterSeconds();
  platform::Routine ClickerAnimation();
  void KeepPristineCopy();
  void Finish();

  int step = 0;
  bool keptPristineCopy = false;
};

}  // namespace tidewell

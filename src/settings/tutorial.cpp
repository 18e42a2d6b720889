/*
 * Plays the tutorial as a small state machine: each call of Next runs the case for the current
 * step, and steps 2 to 4 also start a timed routine that changes the overlay further. The
 * displayed figures are plain text inside the overlay, so the demonstrations leave the saved game
 * alone until Finish pays the reward. Steps build on what earlier ones left behind, for instance
 * the energy text that ClickerAnimation counts down. A spare copy, made on the first activation,
 * takes over the tutorial's name at the end.
 */
#include "settings/tutorial.h"

#include <string>

#include "core/game.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;
using platform::Wait;

namespace {

const ScreenPath TUTORIAL{CANVAS, "Tutorial"};
// The untouched copy, made at run time beside the tutorial.
constexpr std::string_view TUTORIAL_PRISTINE = "TutorialPristine";
// Everything below is looked up in the tutorial's own object (or its copy).
const ScreenPath DARK1{TUTORIAL, "dark1"};
const ScreenPath DARK2{TUTORIAL, "dark2"};
const ScreenPath HAND1{TUTORIAL, "hand1"};
const ScreenPath HAND7{TUTORIAL, "hand7"};
const ScreenPath HABIT_TIMER_BUTTON{TUTORIAL, "HabitTimerButton"};
const ScreenPath SET_HABIT_TIMER{TUTORIAL, "SetHabitTimer"};
const ScreenPath EXAMPLE1{TUTORIAL, "SetHabitTimer/HabitList/Scrollable/Content/Example1"};
const ScreenPath SELECTED_EXAMPLE1{TUTORIAL, "SetHabitTimer/HabitList/Scrollable/Content/SelectedExample1"};
const ScreenPath HAND2{TUTORIAL, "SetHabitTimer/hand2"};
const ScreenPath HAND3{TUTORIAL, "SetHabitTimer/hand3"};
const ScreenPath START_BUTTON{TUTORIAL, "SetHabitTimer/StartButton"};
const ScreenPath TIMER{TUTORIAL, "Menu/Timer"};
const ScreenPath TIMER_TEXT{TUTORIAL, "Menu/Timer/TimerText"};
const ScreenPath HAMBURGER_CONTAINER{TUTORIAL, "Menu/Hamburger/Container"};
const ScreenPath COINS_TEXT{TUTORIAL, "Menu/Coins/text"};
const ScreenPath HEALTH_TEXT{TUTORIAL, "Menu/Health/text"};
const ScreenPath HEALTH_FILL{TUTORIAL, "Menu/Health/fill"};
const ScreenPath CARROTS_TEXT{TUTORIAL, "Menu/Carrots/text"};
const ScreenPath LEVEL_TEXT{TUTORIAL, "Menu/Level/text"};
const ScreenPath HABIT_TRACKER{TUTORIAL, "HabitTracker"};
const ScreenPath CLICKER{TUTORIAL, "Clicking/Clicker"};
const ScreenPath CLICKER_BUTTON{TUTORIAL, "Clicking/Clicker/ClickerButton"};
const ScreenPath CLICKER_TEXT{TUTORIAL, "Clicking/Clicker/ClickBar/clickerText"};
const ScreenPath CLICKER_FILL{TUTORIAL, "Clicking/Clicker/ClickBar/fill"};
const ScreenPath POOF_ANIMATION{TUTORIAL, "Clicking/PoofAnimation"};
const ScreenPath COINS_SPENT_ANIMATION{TUTORIAL, "CoinsSpentAnimation"};
const ScreenPath DIRTY_ITEM{TUTORIAL, "Bedroom/ITEMSTOCLEAN/12"};
const ScreenPath TUTORIAL_FINISHED{TUTORIAL, "TutorialFinished"};
const ScreenPath TUTORIAL_FINISHED_TEXT{TUTORIAL, "TutorialFinished/Text"};

constexpr platform::Vec2 FULL_HEALTH_BAR{184.2959f, 48.346f};
constexpr platform::Vec2 FULL_CLICKER_BAR{200.9611f, 30.94543f};

}  // namespace

void Tutorial::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Tutorial>("Tutorial");
  registry.Register("Tutorial.Next", &Tutorial::Next);
}

void Tutorial::OnEnable() {
  if (keptPristineCopy) return;
  KeepPristineCopy();
}

// Clones the object before the flag is set, so the copy starts with the flag false and makes a
// copy of its own when it is first activated. The clone has to be inactive: an active one would
// run OnEnable and clone itself again, without end.
void Tutorial::KeepPristineCopy() {
  GameObject& self = Object();
  // Read before the copy joins the canvas, so the copy can be put at the tutorial's own position
  // among its siblings.
  const int place = self.SiblingIndex();
  GameObject& copy = GetScene().InstantiateInactive(self, game::Canvas());
  copy.SetName(std::string(TUTORIAL_PRISTINE));
  copy.SetSiblingIndex(place);
  keptPristineCopy = true;
}

// Runs the current case, then moves on by one, so `step` goes from 0 to LAST_STEP and no further.
// Routines are started without being waited for, so `step` has already advanced while they play.
void Tutorial::Next() {
  GameObject& self = Object();
  auto show = [&self](const ScreenPath& path, bool shown) { self.Find(path).SetActive(shown); };
  switch (step) {
    case 0:
      show(HABIT_TIMER_BUTTON, false);
      show(SET_HABIT_TIMER, true);
      show(HAND1, false);
      show(DARK1, false);
      show(DARK2, true);
      break;
    case 1:
      show(EXAMPLE1, false);
      show(SELECTED_EXAMPLE1, true);
      show(HAND2, false);
      show(HAND3, true);
      self.Find(START_BUTTON).Get<platform::Button>().interactable = true;
      break;
    case 2:
      show(SET_HABIT_TIMER, false);
      show(TIMER, true);
      show(HAMBURGER_CONTAINER, false);
      show(DARK2, false);
      // Stays disabled until CloseHabitTrackerAfterSeconds enables it again.
      self.Find(CLICKER_BUTTON).Get<platform::Button>().SetEnabled(false);
      StartRoutine(HabitTimerAnimation());
      break;
    case 3:
      show(DARK2, true);
      show(HABIT_TRACKER, true);
      // ClickerAnimation parses this text as a number and takes 50 off it, so it must stay a whole
      // number; 60 ends at 10.
      self.Find(COINS_TEXT).Get<platform::Text>().text = "60";
      self.Find(HEALTH_TEXT).Get<platform::Text>().text = "100%";
      self.Find(CARROTS_TEXT).Get<platform::Text>().text = "200";
      self.Find(HEALTH_FILL).Get<platform::RectTransform>().size = FULL_HEALTH_BAR;
      StartRoutine(CloseHabitTrackerAfterSeconds());
      break;
    case 4:
      show(HAND7, false);
      StartRoutine(ClickerAnimation());
      break;
    case LAST_STEP:
      Finish();
      // Skips the increment below, because Finish has just given this object up for destruction.
      return;
    default:
      return;
  }
  ++step;
}

// Suggests a full countdown in three seconds by jumping from 19:59 to 00:01. The text reference is
// held across the waits, so the timer's text must outlive them.
platform::Routine Tutorial::HabitTimerAnimation() {
  std::string& text = Object().Find(TIMER_TEXT).Get<platform::Text>().text;
  text = "20:00";
  co_await Wait(1);
  text = "19:59";
  co_await Wait(1);
  text = "00:01";
  co_await Wait(1);
  text = "00:00";
}

// Leaves the tracker readable for five seconds, then clears what steps 2 and 3 put up and points
// hand7 at the next action, which step 4 hides again.
platform::Routine Tutorial::CloseHabitTrackerAfterSeconds() {
  co_await Wait(5);
  GameObject& self = Object();
  self.Find(HABIT_TRACKER).SetActive(false);
  self.Find(DARK2).SetActive(false);
  self.Find(TIMER).SetActive(false);
  self.Find(CLICKER_BUTTON).Get<platform::Button>().SetEnabled(true);
  self.Find(HAND7).SetActive(true);
}

// Fills the bar in 50 ticks of 0.02 seconds, about one second in all, while the energy text drops
// by one per tick. The finished screen follows after the item has vanished and the level text has
// changed.
platform::Routine Tutorial::ClickerAnimation() {
  GameObject& self = Object();
  std::string& barText = self.Find(CLICKER_TEXT).Get<platform::Text>().text;
  platform::Vec2& barSize = self.Find(CLICKER_FILL).Get<platform::RectTransform>().size;
  std::string& energyText = self.Find(COINS_TEXT).Get<platform::Text>().text;
  for (int i = 1; i <= CLICKER_STEPS; ++i) {
    barText = std::to_string(i) + "/" + std::to_string(CLICKER_STEPS);
    // The cast keeps the division fractional; with integers the bar would stay empty until the
    // last tick. At i = 25 the width is half of 200.9611, about 100.48.
    barSize = {static_cast<float>(i) / CLICKER_STEPS * FULL_CLICKER_BAR.x, FULL_CLICKER_BAR.y};
    energyText = std::to_string(std::stoi(energyText) - 1);
    co_await Wait(0.02);
  }
  self.Find(CLICKER).SetActive(false);
  self.Find(DIRTY_ITEM).SetActive(false);
  self.Find(POOF_ANIMATION).SetActive(true);
  self.Find(COINS_SPENT_ANIMATION).SetActive(true);
  co_await Wait(1);
  self.Find(POOF_ANIMATION).SetActive(false);
  self.Find(LEVEL_TEXT).Get<platform::Text>().text = "Lvl 1";
  co_await Wait(0.3);
  self.Find(TUTORIAL_FINISHED).SetActive(true);
  // The flag is set only later, in Finish, so the reward line appears exactly when Finish is going
  // to pay; a replay keeps the text already there.
  if (!game::SavedGame().finishedTutorial)
    self.Find(TUTORIAL_FINISHED_TEXT).Get<platform::Text>().text = std::string(TUT_BASE_MSG) + std::string(REWARD_LINE);
}

// Pays once, guarded by the saved flag. The flag and both sums change before Save, so they are
// stored together. Destroying the object comes last because the steps before it still belong to
// this run.
void Tutorial::Finish() {
  State& state = game::SavedGame();
  if (!state.finishedTutorial) {
    state.finishedTutorial = true;
    state.coins += REWARD;
    state.carrots += REWARD;
    game::UpdateDisplayInfo();
    // The gain shows run on Main, so they outlast this object.
    game::StartInSlot(game::GainShow::COINS, REWARD);
    game::StartInSlot(game::GainShow::CARROTS, REWARD);
    game::Save("Tutorial first time completed and 100 coins/carrots granted");
  }
  // Renaming lets paths under TUTORIAL reach the copy next time. It is not activated here, so its
  // own OnEnable waits until something opens it.
  if (GameObject* pristine = game::Canvas().TryFind(TUTORIAL_PRISTINE))
    pristine->SetName(std::string(TUTORIAL.Relative()));
  GetScene().Destroy(Object());
}

}  // namespace tidewell

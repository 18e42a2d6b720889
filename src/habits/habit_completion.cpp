// Completing a habit: the dot's confirmation dialog and the payment.
#include <string>

#include <fmt/format.h>

#include "core/game.h"
#include "core/saturating.h"
#include "habits/habit_progress.h"
#include "habits/habit_rewards.h"
#include "habits/habit_item_prefab.h"
#include "habits/habit_tracker.h"
#include "habits/habit_tracker_paths.h"
#include "pet/bunny_speech.h"
#include "pet/store_catalogue.h"
#include "platform/clock.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/motion.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

namespace {
const ScreenPath COMPLETION_DESC{habit_tracker_paths::CONFIRM_HABIT_COMPLETED, "Desc"};
const ScreenPath COMPLETION_MIDNIGHT_WARNING{habit_tracker_paths::CONFIRM_HABIT_COMPLETED, "MidnightWarning"};
const ScreenPath COIN_ANIMATION{CANVAS, "CoinAnimation"};
const ScreenPath BONUS_COIN_ANIMATION{CANVAS, "BonusCoinAnimation"};
const ScreenPath CHECK_OFF_HABIT_SOUND{SFX, "CheckOffHabit"};
}  // namespace

std::string HabitTracker::GetSelectedDateMonthDayFormat() {
  // Reads the column of the last touched dot, so it must be set before the call. A column outside
  // the week gives an empty text instead of an index past the array.
  const int column = recentHabitDayOfWeekIndexTouched;
  if (column < 0 || column >= habits::DAYS_PER_WEEK) return {};
  return Services().culture.FormatMonthDay(ShownWeek().days[column]);
}

void HabitTracker::ShowCompletionDialog(int habitIndex, int column, std::string_view habitName) {
  // Both indices are kept for HabitComplete, which runs on the later confirmation and takes no
  // arguments. The column must also be stored before the description is built, since the date text
  // reads it.
  recentHabitCompleteIndexTouched = habitIndex;
  recentHabitDayOfWeekIndexTouched = column;
  confirmHabitCompleted->Find(COMPLETION_DESC).Get<platform::Text>().text =
      fmt::format("{}\n\n{}", GetSelectedDateMonthDayFormat(), habitName);
  confirmHabitCompleted->Find(COMPLETION_MIDNIGHT_WARNING)
      .SetActive(habits::ShowsMidnightWarning(Services().clock.Now()));
  confirmHabitCompleted->SetActive(true);
  game::PlayClickAudio();
}

void HabitTracker::ToggleConfirmHabitCompleted() {
  confirmHabitCompleted->SetActive(!confirmHabitCompleted->ActiveSelf());
}

void HabitTracker::HabitComplete() {
  game::PlayClickAudio();
  auto& habitList = game::SavedGame().habitList;
  const int index = recentHabitCompleteIndexTouched;
  const int column = recentHabitDayOfWeekIndexTouched;
  // The negative test comes before the cast, which would turn -1 into a huge index. On a refusal
  // nothing is recorded or paid, and the dialog is left as it is.
  if (index < 0 || static_cast<std::size_t>(index) >= habitList.size() || column < 0 ||
      column >= habits::DAYS_PER_WEEK) {
    Services().log.Write(fmt::format("HabitComplete catched: no habit {} or day {} to complete", index, column));
    return;
  }
  // This reference is used until GiveCoinsAndHealth, so no step before that call may add or erase
  // habits.
  HabitItem& habit = habitList[static_cast<std::size_t>(index)];
  // One week model serves both the new entry and the payment, so both speak of the same seven
  // days.
  const habits::WeekModel week = ShownWeek();
  // Recorded before the payment is computed, so the week count includes this completion: with two
  // other days done this week, the payment sees 3. A day already recorded does not raise the
  // count.
  habit.completeHistory.push_back(platform::DayKey(week.days[column]));
  ToggleConfirmHabitCompleted();
  GenerateHabitList();
  StartRoutine(PopCompletedMark(static_cast<std::size_t>(index), column));
  UpdateCurrentDayHighlight();
  GiveCoinsAndHealth(habit, week);
  Store::DisplayOwnedItems();
  CancelTodaysNotificationsIfCompleted();
  BunnySpeech::ShowReassurance();
  game::PlaySound(CHECK_OFF_HABIT_SOUND);
  // The tracker's own routine: closing the tracker within 2 s drops the review request.
  StartRoutine(game::ShowDelayedInterstitialAd());
}

// Started after the rebuild, so it runs after the rebuild's own end-of-frame step has shown the marks.
platform::Routine HabitTracker::PopCompletedMark(std::size_t index, int column) {
  co_await platform::EndOfFrame{};
  // The row is looked up again by index after the wait, because the rebuild replaces the rows. If
  // no such row is left, the animation is dropped.
  GameObject* row = HabitItemPrefab::FindLiveRow(*habitListContent, index);
  if (!row) co_return;
  // Column 2 has its mark in the child "2check".
  GameObject& mark = row->Find(habit_tracker_paths::ROW_CHECKLIST).Find(std::to_string(column) + "check");
  if (mark.ActiveInHierarchy()) mark.Get<platform::Motion>().Play();
}

void HabitTracker::GiveCoinsAndHealth(const HabitItem& habit, const habits::WeekModel& week) {
  State& state = game::SavedGame();
  const habits::Payment payment = habits::ComputePayment({.health = state.health,
                                                          .priority = habit.priority,
                                                          .goalPerWeek = habit.goalPerWeek,
                                                          .weekCount = habits::WeekCount(habit.completeHistory, week),
                                                          .inactiveBonusEligible = state.inactiveBonusEligible});
  state.health = payment.health;
  if (payment.bonusUsed) {
    // Clearing the flag before the save keeps the next completion from being computed with the
    // same bonus.
    state.inactiveBonusEligible = false;
    state.lastActiveDateTime = platform::DayKey(Services().clock.Now());
  }
  // Saturating addition stops at the type's limit, where a plain sum would overflow. The whole
  // TotalEnergy is credited here, while the coin show below gets payment.energy and the
  // full-health bonus has a show of its own.
  state.coins = SaturatingAdd(state.coins, payment.TotalEnergy());
  state.carrots = SaturatingAdd(state.carrots, payment.carrots);
  game::UpdateDisplayInfo();
  // Saved once health, coins, carrots and the bonus flag are all settled, and before the shows
  // start, so the stored state does not depend on an animation finishing.
  game::Save("Saving Habit Tracker Give Energy&Health");
  game::StartInSlot(game::GainShow::COINS, payment.energy);
  game::StartInSlot(game::GainShow::HEALTH, payment.healthGain);
  game::StartInSlot(game::GainShow::CARROTS, payment.carrots);
  if (!payment.fullHealth) return;
  GameObject& canvas = GetScene().Find(CANVAS);
  auto& bonus = canvas.Find(BONUS_COIN_ANIMATION).Get<platform::RectTransform>();
  const float coinY = canvas.Find(COIN_ANIMATION).Get<platform::RectTransform>().localPosition.y;
  // Height alone is set, worked out from the payment and the coin animation's own height; the
  // horizontal place stays as laid out.
  bonus.localPosition = {bonus.localPosition.x, habits::BonusAnimationY(payment, coinY)};
  game::StartInSlot(game::GainShow::BONUS_COINS, habits::FULL_HEALTH_BONUS);
}

}  // namespace tidewell

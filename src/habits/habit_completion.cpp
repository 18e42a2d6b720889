// Completing a habit: the dot's confirmation dialog and the payment.
#include <string>

#include <fmt/format.h>

#include "core/main.h"
#include "core/saturating.h"
#include "habits/habit_progress.h"
#include "habits/habit_rewards.h"
#include "habits/habit_tracker.h"
#include "pet/bunny_speech.h"
#include "pet/store_catalogue.h"
#include "platform/clock.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

std::string HabitTracker::GetSelectedDateMonthDayFormat() {
  const int column = recentHabitDayOfWeekIndexTouched;
  if (column < 0 || column >= habits::DAYS_PER_WEEK) return {};
  return Services().culture.FormatMonthDay(ShownWeek().days[column]);
}

void HabitTracker::ShowCompletionDialog(int habitIndex, int column, std::string_view habitName) {
  recentHabitCompleteIndexTouched = habitIndex;
  recentHabitDayOfWeekIndexTouched = column;
  confirmHabitCompleted->Find("Desc").Get<platform::Text>().text =
      fmt::format("{}\n\n{}", GetSelectedDateMonthDayFormat(), habitName);
  confirmHabitCompleted->Find("MidnightWarning").SetActive(habits::ShowsMidnightWarning(Services().clock.Now()));
  confirmHabitCompleted->SetActive(true);
  Main::PlayClickAudio();
}

void HabitTracker::ToggleConfirmHabitCompleted() {
  confirmHabitCompleted->SetActive(!confirmHabitCompleted->ActiveSelf());
}

void HabitTracker::HabitComplete() {
  Main::PlayClickAudio();
  auto& habitList = Main::state->habitList;
  const int index = recentHabitCompleteIndexTouched;
  const int column = recentHabitDayOfWeekIndexTouched;
  if (index < 0 || static_cast<std::size_t>(index) >= habitList.size() || column < 0 ||
      column >= habits::DAYS_PER_WEEK) {
    Services().log.Write(fmt::format("HabitComplete catched: no habit {} or day {} to complete", index, column));
    return;
  }
  HabitItem& habit = habitList[static_cast<std::size_t>(index)];
  const habits::WeekModel week = ShownWeek();
  habit.completeHistory.push_back(platform::DayKey(week.days[column]));
  ToggleConfirmHabitCompleted();
  GenerateHabitList();
  UpdateCurrentDayHighlight();
  GiveCoinsAndHealth(habit, week);
  Store::DisplayOwnedItems();
  CancelTodaysNotificationsIfCompleted();
  BunnySpeech::ShowReassurance();
  Main::PlaySound("SFX/CheckOffHabit");
}

void HabitTracker::GiveCoinsAndHealth(const HabitItem& habit, const habits::WeekModel& week) {
  State& state = *Main::state;
  const habits::Payment payment = habits::ComputePayment({.health = state.health,
                                                          .priority = habit.priority,
                                                          .goalPerWeek = habit.goalPerWeek,
                                                          .weekCount = habits::WeekCount(habit.completeHistory, week),
                                                          .inactiveBonusEligible = state.inactiveBonusEligible});
  state.health = payment.health;
  if (payment.bonusUsed) {
    state.inactiveBonusEligible = false;
    state.lastActiveDateTime = platform::DayKey(Services().clock.Now());
  }
  state.coins = SaturatingAdd(state.coins, payment.TotalEnergy());
  state.carrots = SaturatingAdd(state.carrots, payment.carrots);
  Main::UpdateDisplayInfo();
  Main::Save("Saving Habit Tracker Give Energy&Health");
  Main::StartInSlot(Main::coinAnimationInstance, &Main::CoinAnimation, payment.energy);
  Main::StartInSlot(Main::healthAnimationInstance, &Main::HealthAnimation, payment.healthGain);
  Main::StartInSlot(Main::carrotAnimationInstance, &Main::CarrotAnimation, payment.carrots);
  if (!payment.fullHealth) return;
  GameObject& canvas = GetScene().Find("Canvas");
  auto& bonus = canvas.Find("BonusCoinAnimation").Get<platform::RectTransform>();
  const float coinY = canvas.Find("CoinAnimation").Get<platform::RectTransform>().localPosition.y;
  bonus.localPosition = {bonus.localPosition.x, habits::BonusAnimationY(payment, coinY)};
  Main::StartInSlot(Main::bonusCoinAnimationInstance, &Main::BonusCoinAnimation, habits::FULL_HEALTH_BONUS);
}

}  // namespace tidewell

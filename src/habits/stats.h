// The statistics panel "Stats": one month at a time, as a table of every
// habit's completions and goal percentage with crowns for the month's three
// best, or as a calendar of the month's moods with its three most frequent.
// Its mood editor sets or replaces the mood of any day up to today.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/date_time.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
}  // namespace tidewell::platform

namespace tidewell {

class Stats final : public platform::Cloneable<Stats, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Stats"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);
  static void ResetStatics();

  // The calendar editor: the day being edited and the mood chosen for it.
  static std::int64_t recentMoodDateTouched;
  static std::string recentMoodSelection;

  // A moment in the month shown; only its year and month count.
  platform::DateTime dateSelected;

  void Awake() override;
  void OnEnable() override;

  void ChangeDate(std::string action);
  void HabitViewButton();
  void MoodViewButton();

  // The calendar editor.
  void MoodPressed();
  void MoodConfirmButton();
  void MoodSelectionClose();
  // Opens the editor on a day of the calendar.
  void EditMood(std::int64_t dayKey);

 private:
  void UpdateHabitStats();
  void UpdateMoodStats();
  void UpdateDateText();
  void ShowLastStatsView();
  void ShowView(bool habits);
  platform::Routine MarkBestHabitsOfTheMonth(std::vector<std::size_t> bestHabitsOfTheMonthSorted);

  platform::GameObject* statItemPrefab = nullptr;
  platform::RoutineHandle crownsRoutine_;
};

// A day cell of the mood calendar: opens the editor on its day.
class MoodInteractable final : public platform::Cloneable<MoodInteractable, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "MoodInteractable"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  std::int64_t date = 0;  // the cell's day key, set each time the calendar is drawn

  void Edit();
};

}  // namespace tidewell

// The habit tracker panel "HabitTracker": the week view of every habit, and
// adding, editing, deleting, reordering and completing habits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "habits/habit_progress.h"
#include "habits/habit_rules.h"
#include "habits/week_model.h"
#include "platform/behaviour.h"
#include "platform/date_time.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
class Text;
class Toggle;
struct Services;
}  // namespace tidewell::platform

namespace tidewell {

struct HabitItem;
struct HabitItemNotification;

// After a list's content changed height, puts its top back at the top of its scroll view.
void RealignScrollContent(platform::GameObject& content);

class HabitTracker final : public platform::Cloneable<HabitTracker, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "HabitTracker"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);
  static void ResetStatics();

  // --- Shared state of the run -------------------------------------------------
  // The day that fixes the shown week: now at first use, moved by whole weeks.
  static std::optional<platform::DateTime> selectedDate;
  // Row whose name was tapped last: the habit the details panel edits or deletes.
  static int recentHabitItemIndexTouched;
  // Row and column of the dot tapped last: what the completion dialog confirms.
  // Kept apart from the details panel's row so a tap cannot redirect an edit.
  static int recentHabitCompleteIndexTouched;
  static int recentHabitDayOfWeekIndexTouched;

  static platform::DateTime SelectedDate();
  static int GetDayOfWeekIndexOfSelectedDate();
  static int GetDayOfWeekIndexOfCurrentDate();
  // The touched column's day as "MMMM d" in the device culture.
  static std::string GetSelectedDateMonthDayFormat();

  // --- Hooks -------------------------------------------------------------------------
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // --- Week view -----------------------------------------------------------------
  void NextWeek();
  void PrevWeek();
  void AskWeekPrefsSelected(int answer);
  void MoodEditRedirect();

  // --- Completion ------------------------------------------------------------------
  // Fills and shows the completion dialog for a dot of a row.
  void ShowCompletionDialog(int habitIndex, int column, std::string_view habitName);
  void ToggleConfirmHabitCompleted();
  void HabitComplete();

  // --- Adding, editing, deleting ----------------------------------------------------
  void ToggleAddHabit();
  void ConfirmHabitNew();
  void PopulateExistingHabitDetails();
  void UpdateEditedHabit();
  void ToggleExistingHabitDetails();
  void ToggleConfirmDeleteHabit();
  void DeleteHabitConfirm();
  void ToggleHabitSuggestions();
  // Value change of a priority toggle.
  void SelectPriority(bool on);

  // --- Reordering --------------------------------------------------------------------
  void ToggleReorderListPopup();
  // Reads the dragged order of the reorder rows and stores it.
  void UpdateReorderList();

  // --- Reminders (habit_reminders.cpp) -------------------------------------------------
  void ToggleNotificationNew();
  void ConfirmNotificationNew();
  void ToggleNotificationEdit();
  void ConfirmNotificationEdit();
  void ToggleAMPMDraft();
  void ToggleAMPMEdit();
  void Toggle24HrToggleDraft(bool flag);
  void Toggle24HrToggleEdit(bool flag);
  // Each cancels the habit's scheduled reminders first; none of them saves.
  static void ScheduleThisHabitsNotifications(HabitItem& habitItem);
  static void ClearThisHabitsNotifications(HabitItem& habitItem);
  // Cancels today's reminders of every habit completed today; does not save.
  static void CancelTodaysNotificationsIfCompleted();
  // Schedules every enabled reminder anew for this week and the next, and saves.
  static void RescheduleAllHabitNotifications();
  // On resume: reschedules when that last happened on an earlier day, so that
  // an app left running for weeks never runs out of reminders.
  static void RenewHabitNotificationsIfStale();

 private:
  // Full rebuild and its steps.
  void GenerateHabitTracker();
  void UpdateMonth();
  void UpdateWeekAndDates();
  void UpdateMoods();
  void GenerateHabitList();
  // A row of an earlier rebuild, put back as a fresh copy of the template would be.
  platform::GameObject& ResetRow(platform::GameObject& row) const;
  void UpdateCurrentDayHighlight();
  void UpdatePartOfDay();
  platform::Routine UpdateCompletedHabits();
  bool IsItTheCurrentWeek() const;
  static habits::WeekModel ShownWeek();

  // Reminder panels.
  std::optional<HabitItemNotification> FetchNotificationNew();
  std::optional<HabitItemNotification> FetchNotificationEdit();
  void ResetNotificationNew();
  void ToggleAMPM(std::string_view panel);
  void DimAMPM(std::string_view panel, bool dimmed);
  // The day habit reminders were last scheduled in this run, if they were.
  static std::optional<platform::DateTime> habitNotificationsScheduledOn_;

  // Editing.
  std::optional<HabitItem> FetchHabitNew();
  platform::Toggle& NewHabitReminderToggle() const;  // "Set a reminder" in the add panel
  void AddNewHabit();
  void ResetAddHabit();
  HabitItem* FetchRecentHabitDataItem();
  void RedrawRows();
  void RefreshReorderList();

  void GiveCoinsAndHealth(const HabitItem& habit, const habits::WeekModel& week);
  platform::Routine PopCompletedMark(std::size_t index, int column);

  static platform::Services& Services();

  // Objects of the panel, looked up once.
  platform::GameObject* habitTracker = nullptr;
  platform::GameObject* askWeekPref = nullptr;
  platform::GameObject* month = nullptr;
  platform::GameObject* sunToSat = nullptr;
  platform::GameObject* monToSun = nullptr;
  platform::GameObject* dates = nullptr;
  platform::GameObject* addHabit = nullptr;
  platform::GameObject* confirmHabitCompleted = nullptr;
  platform::GameObject* habitListContent = nullptr;
  platform::GameObject* existingHabitDetails = nullptr;
  platform::GameObject* confirmDeleteHabit = nullptr;
  platform::GameObject* currentDayHighlight = nullptr;
  platform::GameObject* reorderList = nullptr;
  platform::GameObject* reorderListContent = nullptr;
  platform::GameObject* habitSuggestions = nullptr;
  platform::GameObject* moods = nullptr;
  platform::Text* partOfTheDay = nullptr;
  // Row templates, kept inactive in the screen data.
  platform::GameObject* habitItemPrefab = nullptr;
  platform::GameObject* reorderListItemPrefab = nullptr;

  platform::DateTime startOfSessionDateTime;
  platform::RoutineHandle completedHabitsRoutine_;
  // The days of each row's history, kept from one rebuild to the next.
  std::vector<habits::HistoryDaysCache> historyDays_;

  static platform::Services* services_;
};

}  // namespace tidewell

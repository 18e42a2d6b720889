// Adding, editing and deleting habits: the add panel "AddHabit", the details
// panel "ExistingHabitDetails" and the delete confirmation.
#include <string>

#include <fmt/format.h>

#include "core/game.h"
#include "habits/habit_tracker.h"
#include "habits/habit_tracker_paths.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

namespace {

// The parts of a habit form; the add panel and the details panel share them.
struct HabitForm {
  // Each path is the panel's path plus a fixed child name, so both panels must have children with
  // these five names. A new shared field needs a child in each panel.
  explicit HabitForm(const ScreenPath& panel)
      : name(panel, "InputFieldHabitName"),
        description(panel, "InputFieldHabitDescription"),
        goal(panel, "InputFieldGoal"),
        priorities(panel, "PriorityToggleGroup"),
        message(panel, "Message") {}
  ScreenPath name;
  ScreenPath description;
  ScreenPath goal;
  ScreenPath priorities;  // one toggle per priority, named after it
  ScreenPath message;
};
const HabitForm ADD_FORM{habit_tracker_paths::ADD_HABIT};
const HabitForm DETAILS_FORM{habit_tracker_paths::EXISTING_HABIT_DETAILS};
const ScreenPath NEW_HABIT_REMINDER_TOGGLE{habit_tracker_paths::ADD_HABIT, "NotificationEnabledToggle"};

platform::InputField& Field(GameObject& panel, const ScreenPath& path) {
  return panel.Find(path).Get<platform::InputField>();
}

platform::Text& MessageOf(GameObject& panel, const HabitForm& form) {
  return panel.Find(form.message).Get<platform::Text>();
}

// The priority is the name of the toggle that is on; the last one listed wins.
std::string SelectedPriority(GameObject& panel, const HabitForm& form) {
  // Stays empty when no toggle is on, and goes into the input that way.
  std::string priority;
  for (const auto& option : panel.Find(form.priorities).Children())
    if (const auto* toggle = option->GetComponent<platform::Toggle>(); toggle && toggle->IsOn()) priority = option->Name();
  return priority;
}

void SwitchOffPriorities(GameObject& panel, const HabitForm& form) {
  for (const auto& option : panel.Find(form.priorities).Children())
    if (auto* toggle = option->GetComponent<platform::Toggle>()) toggle->SetIsOn(false);
}

// Everything is taken as typed, the goal still as text. ValidateHabit turns it into a habit or a
// message.
habits::HabitInput ReadHabitInput(GameObject& panel, const HabitForm& form) {
  return {.name = Field(panel, form.name).Text(),
          .goalText = Field(panel, form.goal).Text(),
          .description = Field(panel, form.description).Text(),
          .priority = SelectedPriority(panel, form)};
}

// Clears the three text fields; priorities and the message are left to the caller.
void ClearInputFields(GameObject& panel, const HabitForm& form) {
  for (const ScreenPath* field : {&form.name, &form.description, &form.goal}) Field(panel, *field).SetText({});
}

}  // namespace

// Gives a pointer into the saved list, valid until the list grows or shrinks. The index is the one
// stored when a row's name was clicked; null means that it fits no habit.
HabitItem* HabitTracker::FetchRecentHabitDataItem() {
  auto& habitList = game::SavedGame().habitList;
  const int index = recentHabitItemIndexTouched;
  if (index < 0 || static_cast<std::size_t>(index) >= habitList.size()) return nullptr;
  return &habitList[static_cast<std::size_t>(index)];
}

// Needed after each change to the list, because rows are named by habit index: when habit 1 of 0
// to 3 is deleted, habits 2 and 3 become 1 and 2, and their old rows would point at the wrong
// habits.
void HabitTracker::RedrawRows() {
  GenerateHabitList();
  UpdateCurrentDayHighlight();
}

// --- Adding ---------------------------------------------------------------------------------

void HabitTracker::ToggleAddHabit() {
  // The panel is flipped first and its new state decides the rest, so closing it returns at once,
  // without a sound or a reset.
  addHabit->SetActive(!addHabit->ActiveSelf());
  if (!addHabit->ActiveSelf()) return;
  game::PlayClickAudio();
  // With the list full, the panel just opened is closed again before the form is reset.
  if (game::SavedGame().habitList.size() >= habits::HABIT_LIMIT) {
    addHabit->SetActive(false);
    return;
  }
  ResetAddHabit();
}

platform::Toggle& HabitTracker::NewHabitReminderToggle() const {
  return addHabit->Find(NEW_HABIT_REMINDER_TOGGLE).Get<platform::Toggle>();
}

// Runs on opening, so what an abandoned form left behind is gone before the next habit is typed.
// The reminder draft is reset along with the fields.
void HabitTracker::ResetAddHabit() {
  ClearInputFields(*addHabit, ADD_FORM);
  SwitchOffPriorities(*addHabit, ADD_FORM);
  NewHabitReminderToggle().SetIsOn(false);
  MessageOf(*addHabit, ADD_FORM).text.clear();
  ResetNotificationNew();
}

void HabitTracker::ConfirmHabitNew() {
  game::PlayClickAudio();
  // With a reminder wanted, the habit is stored when the reminder panel is confirmed.
  if (NewHabitReminderToggle().IsOn() && FetchHabitNew()) {
    ToggleNotificationNew();
    return;
  }
  AddNewHabit();
}

std::optional<HabitItem> HabitTracker::FetchHabitNew() {
  platform::Text& message = MessageOf(*addHabit, ADD_FORM);
  // Cleared before validating, so a message from an earlier try does not outlast a corrected form.
  message.text.clear();
  habits::Validated validated = habits::ValidateHabit(ReadHabitInput(*addHabit, ADD_FORM), game::SavedGame().habitList);
  if (!validated.habit) {
    message.text = std::string(validated.message);
    Services().log.Write(fmt::format("FetchHabitNew catched: {}", validated.message));
  }
  // Empty after a refusal. The habit is a member of a local, so without the move it would be
  // copied.
  return std::move(validated.habit);
}

void HabitTracker::AddNewHabit() {
  // Reads the form afresh, so what is stored is what the fields hold now and not what an earlier
  // check saw.
  std::optional<HabitItem> habit = FetchHabitNew();
  if (!habit) return;
  if (NewHabitReminderToggle().IsOn()) {
    // When no reminder comes back, the habit is still added, without one.
    if (std::optional<HabitItemNotification> reminder = FetchNotificationNew()) {
      habit->notification = std::move(*reminder);
      // Scheduled before the habit is moved into the list and saved, so anything written to it
      // here is saved with it. After the move the local habit must not be used.
      ScheduleThisHabitsNotifications(*habit);
    }
  }
  game::SavedGame().habitList.push_back(std::move(*habit));
  game::Save("Saving New Habit Added");
  RedrawRows();
  // Reached on success alone; a refused form stays open with its message.
  addHabit->SetActive(false);
}

// --- Editing and deleting -------------------------------------------------------------

void HabitTracker::PopulateExistingHabitDetails() {
  const HabitItem* habit = FetchRecentHabitDataItem();
  if (!habit) {
    Services().log.Write(fmt::format("PopulateExistingHabitDetails catched: no habit {}", recentHabitItemIndexTouched));
    return;
  }
  Field(*existingHabitDetails, DETAILS_FORM.name).SetText(habit->name);
  Field(*existingHabitDetails, DETAILS_FORM.description).SetText(habit->desc);
  Field(*existingHabitDetails, DETAILS_FORM.goal).SetText(std::to_string(habit->goalPerWeek));
  // All toggles go off first, so the previous habit's priority does not stay on beside this one's.
  SwitchOffPriorities(*existingHabitDetails, DETAILS_FORM);
  // A stored priority that names no toggle leaves the whole group off.
  if (GameObject* option = existingHabitDetails->Find(DETAILS_FORM.priorities).TryFind(habit->priority))
    if (auto* toggle = option->GetComponent<platform::Toggle>()) toggle->SetIsOn(true);
  MessageOf(*existingHabitDetails, DETAILS_FORM).text.clear();
}

void HabitTracker::UpdateEditedHabit() {
  game::PlayClickAudio();
  platform::Text& message = MessageOf(*existingHabitDetails, DETAILS_FORM);
  message.text.clear();
  HabitItem* habit = FetchRecentHabitDataItem();
  if (!habit) {
    Services().log.Write(fmt::format("UpdateEditedHabit catched: no habit {}", recentHabitItemIndexTouched));
    return;
  }
  // The habit's present priority is handed over too, which adding a habit does not do.
  habits::Validated validated =
      habits::ValidateHabit(ReadHabitInput(*existingHabitDetails, DETAILS_FORM), game::SavedGame().habitList, habit->priority);
  if (!validated.habit) {
    message.text = std::string(validated.message);
    Services().log.Write(fmt::format("UpdateEditedHabit catched: {}", validated.message));
    return;
  }
  // Just the four edited fields are taken over. Replacing the whole item would lose its completion
  // history and its reminder.
  habit->name = std::move(validated.habit->name);
  habit->desc = std::move(validated.habit->desc);
  habit->goalPerWeek = validated.habit->goalPerWeek;
  habit->priority = std::move(validated.habit->priority);
  game::Save("Saving Edited Habit");
  // This flips the panel, so it closes it on the premise that the panel is open while its form is
  // confirmed.
  ToggleExistingHabitDetails();
  RedrawRows();
}

void HabitTracker::ToggleExistingHabitDetails() {
  existingHabitDetails->SetActive(!existingHabitDetails->ActiveSelf());
}

void HabitTracker::ToggleConfirmDeleteHabit() { confirmDeleteHabit->SetActive(!confirmDeleteHabit->ActiveSelf()); }

void HabitTracker::DeleteHabitConfirm() {
  auto& habitList = game::SavedGame().habitList;
  // Checks the index alone; the steps below use it directly, as the erase needs a position.
  if (!FetchRecentHabitDataItem()) {
    Services().log.Write(fmt::format("DeleteHabitConfirm catched: no habit {}", recentHabitItemIndexTouched));
    return;
  }
  // Must come before the erase: afterwards the same index means the next habit or lies past the
  // end, and the reminders of the deleted one could no longer be reached.
  ClearThisHabitsNotifications(habitList[static_cast<std::size_t>(recentHabitItemIndexTouched)]);
  ClearInputFields(*existingHabitDetails, DETAILS_FORM);
  habitList.erase(habitList.begin() + recentHabitItemIndexTouched);
  game::Save("Saving Deleted Habit");
  // Both calls flip, so they count on the confirmation and the details panel being open.
  ToggleConfirmDeleteHabit();
  ToggleExistingHabitDetails();
  RedrawRows();
}

// The priority toggles of a panel act as one choice: turning one on turns the others off.
void HabitTracker::SelectPriority(bool on) {
  GameObject* chosen = GetScene().Selected();
  // The toggle is taken from the scene's selection, as the handler receives just the new state. A
  // toggle going off ends here, so switching off the others below cannot start another round.
  if (!on || !chosen || !chosen->Parent()) return;
  for (const auto& option : chosen->Parent()->Children())
    if (auto* toggle = option->GetComponent<platform::Toggle>(); toggle && option.get() != chosen) toggle->SetIsOn(false);
}

void HabitTracker::ToggleHabitSuggestions() { habitSuggestions->SetActive(!habitSuggestions->ActiveSelf()); }

}  // namespace tidewell

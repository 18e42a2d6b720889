/*
 * Lets the user pick a habit and a number of minutes, starts a countdown for it, and at the end
 * marks that habit done by pressing the habit tracker's own buttons. ChooseRow and the minutes
 * handler fill static fields, StartHabitButton checks them and turns them into seconds, and
 * Conclude starts the routine that does the marking. Because the habit list can change while time
 * runs, a habit is remembered by an identity number and looked up again when its index is needed.
 */
#include "habits/set_habit_timer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/game.h"
#include "habits/habit_item_prefab.h"
#include "habits/habit_timer_habit_item_prefab.h"
#include "habits/habit_tracker.h"
#include "habits/habit_tracker_paths.h"
#include "platform/audio_source.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

int SetHabitTimer::lastHabitItemSelectedIndex = -1;
float SetHabitTimer::habitTimerTimeRemaining = 0;
int SetHabitTimer::setHabitTimerMinutes = 20;
// Identity of the habit picked in the list, 0 for none; StartHabitButton copies it to timedHabit_,
// so a later pick does not change which habit a running countdown belongs to.
std::uint64_t SetHabitTimer::chosenHabit_ = 0;
std::uint64_t SetHabitTimer::timedHabit_ = 0;
// The last number handed out by IdentityOf. Numbering starts at 1, which keeps 0 free to mean no
// identity.
std::uint64_t SetHabitTimer::lastIdentity_ = 0;

const platform::ScreenPath SetHabitTimer::PANEL{CANVAS, "SetHabitTimer"};

namespace {

const platform::ScreenPath ROW_TEMPLATE{SetHabitTimer::PANEL, "HabitTimerHabitItemPrefab"};
const platform::ScreenPath ROW_BUTTON{ROW_TEMPLATE, "Button"};
const platform::ScreenPath ROW_NAME{ROW_TEMPLATE, "Button/Text"};
const platform::ScreenPath LIST_CONTENT{SetHabitTimer::PANEL, "HabitList/Scrollable/Content"};
const platform::ScreenPath MINUTES_LABEL{SetHabitTimer::PANEL, "TimerText"};
const platform::ScreenPath MESSAGE{SetHabitTimer::PANEL, "Message"};
const platform::ScreenPath MENU_CONTAINER{CANVAS, "Menu/Hamburger/Container"};
const platform::ScreenPath MENU_TIMER{CANVAS, "Menu/Timer"};
const platform::ScreenPath TIMER_END_SOUND{SFX, "TimerEnd"};
const platform::ScreenPath TRACKER_ROWS{habit_tracker_paths::PANEL, "Scrollable/Content"};
const platform::ScreenPath TRACKER_ROW_CHECKLIST{habit_tracker_paths::HABIT_ITEM_PREFAB, "Checklist"};
const platform::ScreenPath CONFIRM_COMPLETED{habit_tracker_paths::CONFIRM_HABIT_COMPLETED, "Button"};

constexpr float ROW_HEIGHT = 160;
constexpr float LIST_WIDTH = 853;
constexpr float LIST_MIN_HEIGHT = 502.692f;
constexpr std::string_view ROW_TINT = "FFFFFF";
constexpr std::string_view CHOSEN_ROW_TINT = "EAD8FF";

// The index of the habit with this run identity, if it is still in the list.
std::optional<std::size_t> IndexOfIdentity(const std::vector<HabitItem>& habits, std::uint64_t identity) {
  // Habits that were never chosen still hold 0, so searching for 0 would wrongly match the first
  // of them.
  if (identity == 0) return std::nullopt;
  const auto found = std::ranges::find(habits, identity, [](const HabitItem& h) { return h.runIdentity.value; });
  if (found == habits.end()) return std::nullopt;
  return static_cast<std::size_t>(found - habits.begin());
}

}  // namespace

void SetHabitTimer::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<SetHabitTimer>("SetHabitTimer");
  registry.Register("SetHabitTimer.StartHabitButton", &SetHabitTimer::StartHabitButton);
  registry.Register("SetHabitTimer.OnValueChangedSetHabitTimer", &SetHabitTimer::OnValueChangedSetHabitTimer);
  registry.Register("SetHabitTimer.RedirectToHabitTracker", &SetHabitTimer::RedirectToHabitTracker);
  HabitTimerHabitItemPrefab::RegisterHandlers(registry);
}

// Repeats the initial values given at the definitions above; a change to one place has to be made
// in the other.
void SetHabitTimer::ResetStatics() {
  lastHabitItemSelectedIndex = -1;
  habitTimerTimeRemaining = 0;
  setHabitTimerMinutes = 20;
  chosenHabit_ = 0;
  timedHabit_ = 0;
  lastIdentity_ = 0;
}

// Numbers a habit on first use and writes the number into the record, so it must be given the
// habit in the saved list and not a copy.
std::uint64_t SetHabitTimer::IdentityOf(HabitItem& habit) {
  if (habit.runIdentity.value == 0) habit.runIdentity.value = ++lastIdentity_;
  return habit.runIdentity.value;
}

void SetHabitTimer::Awake() {
  GameObject& panel = Object();
  // The template sits directly under the panel, outside the list content, so clearing the rows
  // does not destroy it.
  habitItemPrefab = &panel.Find(ROW_TEMPLATE);
  habitListContent = &panel.Find(LIST_CONTENT);
  setHabitTimerText = &panel.Find(MINUTES_LABEL).Get<platform::Text>();
}

// Each opening starts with no habit chosen, but timedHabit_ and the remaining time are left alone,
// so reopening the panel does not disturb a running countdown.
void SetHabitTimer::OnEnable() {
  RefreshHabitList();
  lastHabitItemSelectedIndex = -1;
  chosenHabit_ = 0;
  ShowMessage("");
}

void SetHabitTimer::RefreshHabitList() {
  platform::Scene& scene = GetScene();
  for (const auto& row : habitListContent->Children()) scene.Destroy(*row);
  auto& habitList = game::SavedGame().habitList;
  // Three rows need 480, so the minimum of 502.692 applies; four rows give 640.
  const float height = std::max(ROW_HEIGHT * static_cast<float>(habitList.size()), LIST_MIN_HEIGHT);
  habitListContent->Get<platform::RectTransform>().size = {LIST_WIDTH, height};
  // Rows hang from the content's top edge; positions are centre offsets.
  const float top = height / 2 - ROW_HEIGHT / 2;
  for (std::size_t i = 0; i < habitList.size(); ++i) {
    GameObject& row = scene.Instantiate(*habitItemPrefab, *habitListContent);
    // The name carries the list index, by which a tapped row is traced back to its habit.
    row.SetName(std::to_string(i));
    row.Get<platform::RectTransform>().localPosition = {0, top - ROW_HEIGHT * static_cast<float>(i)};
    row.Find(ROW_NAME).Get<platform::Text>().text = habitList[i].name;
    row.SetActive(true);
  }
  habitListContent->Parent()->Get<platform::ScrollView>().SetVerticalNormalizedPosition(1);
}

void SetHabitTimer::ChooseRow(GameObject& row) {
  const auto index = HabitItemPrefab::RowIndex(row);
  auto& habitList = game::SavedGame().habitList;
  // A row can outlast the list it was built from, so its index is checked against the current size
  // before use.
  if (!index || *index >= habitList.size()) {
    GetServices().log.Write("HabitItemButton catched: row " + row.Name() + " names no habit");
    return;
  }
  lastHabitItemSelectedIndex = static_cast<int>(*index);
  chosenHabit_ = IdentityOf(habitList[*index]);
  // The tint is cleared on the whole list first, so the previous choice does not stay highlighted
  // beside the new one.
  for (const auto& child : habitListContent->Children())
    child->Find(ROW_BUTTON).Get<platform::Image>().color = game::HexToRgb(ROW_TINT);
  row.Find(ROW_BUTTON).Get<platform::Image>().color = game::HexToRgb(CHOSEN_ROW_TINT);
  ShowMessage("");
}

void SetHabitTimer::OnValueChangedSetHabitTimer(float value) {
  setHabitTimerText->text = fmt::format("{} min(s)", value);
  // The cast drops fractions: 12.7 counts as 12 minutes, and 0.5 becomes 0, which StartHabitButton
  // refuses.
  setHabitTimerMinutes = static_cast<int>(value);
}

void SetHabitTimer::StartHabitButton() {
  // The habit may have been deleted since it was chosen (the panel stays open
  // behind the habit tracker's own panels).
  if (lastHabitItemSelectedIndex == -1 || !IndexOfIdentity(game::SavedGame().habitList, chosenHabit_)) {
    ShowMessage(MESSAGE_NO_HABIT);
    return;
  }
  if (setHabitTimerMinutes <= 0) {
    ShowMessage(MESSAGE_NO_MINUTES);
    return;
  }
  GameObject& canvas = game::Canvas();
  Object().SetActive(false);
  canvas.Find(MENU_CONTAINER).SetActive(false);
  canvas.Find(MENU_TIMER).SetActive(true);
  // The countdown is kept in seconds, so 20 minutes become 1200.
  habitTimerTimeRemaining = static_cast<float>(setHabitTimerMinutes) * 60.0f;
  timedHabit_ = chosenHabit_;
}

void SetHabitTimer::RedirectToHabitTracker() {
  GameObject& canvas = game::Canvas();
  Object().SetActive(false);
  canvas.Find(habit_tracker_paths::PANEL).SetActive(true);
}

void SetHabitTimer::ShowMessage(std::string_view message) {
  Object().Find(MESSAGE).Get<platform::Text>().text = std::string(message);
}

// --- Conclusion -----------------------------------------------------------------------

void SetHabitTimer::Conclude() {
  // A concluded countdown is over: its end sound must not play later.
  habitTimerTimeRemaining = 0;
  // The routine is started on the main script's object because StartHabitButton has hidden this
  // panel; it reaches what it needs through game:: and not through Object().
  game::Canvas().GetScene().Find(MAIN_SCRIPT).Get<platform::Behaviour>().StartRoutine(ConcludeAutomation());
}

platform::Routine SetHabitTimer::ConcludeAutomation() {
  GameObject& canvas = game::Canvas();
  canvas.Find(MENU_TIMER).SetActive(false);
  // Set before the tracker is shown again, since the rebuild and the column lookup below should
  // work on today and not on a date the user had paged to.
  HabitTracker::selectedDate = game::Services().clock.Now();
  GameObject& tracker = canvas.Find(habit_tracker_paths::PANEL);
  // Shown afresh, so its rebuild for being shown runs now on the current week.
  tracker.SetActive(false);
  tracker.SetActive(true);
  if (game::SavedGame().sfxToggle) {
    game::PlayClickAudio();
    canvas.GetScene().Find(TIMER_END_SOUND).Get<platform::AudioSource>().Stop();
  }
  // The tracker sets its dots at the end of this frame, in a routine that began waiting first.
  co_await platform::EndOfFrame{};

  platform::Log& log = game::Services().log;
  // Looked up after the wait, not carried over from the start: if the habit was at index 2 and one
  // above it was deleted, this finds it at 1.
  const auto index = IndexOfIdentity(game::SavedGame().habitList, timedHabit_);
  if (!index) {
    log.Write("Focus timer concluded: its habit was deleted, nothing completed");
    co_return;
  }
  GameObject* row = HabitItemPrefab::FindLiveRow(tracker.Find(TRACKER_ROWS), *index);
  if (!row) {
    log.Write(fmt::format("Focus timer concluded: no row {} in the habit tracker", *index));
    co_return;
  }
  const int column = HabitTracker::GetDayOfWeekIndexOfCurrentDate();
  // The dots are named by column, so column 3 looks for "3dot".
  GameObject& dot = row->Find(TRACKER_ROW_CHECKLIST).Find(std::to_string(column) + "dot");
  // An active dot means the habit is still open today; stopping on an inactive one keeps a
  // finished habit from being clicked again.
  if (!dot.ActiveSelf()) {
    log.Write("Habit already done for today");
    co_return;
  }
  // Clicking the real buttons sends the completion through the same handlers as a user's tap. The
  // dot comes first, as the second click confirms what it asked for.
  dot.Get<platform::Button>().Click();
  canvas.GetScene().Find(CONFIRM_COMPLETED).Get<platform::Button>().Click();
}

}  // namespace tidewell

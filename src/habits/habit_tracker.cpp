/*
 * Draws the habit tracker panel for the week of the selected date and redraws it whole when the
 * week, the preference or the day changes. Awake caches the panel's parts and the services, and
 * GenerateHabitTracker then refreshes each part from the saved game. Habit rows are reused between
 * rebuilds, and their histories are parsed through caches matched to the rows by index. Dots and
 * check marks follow in a routine at the end of the frame, working on the same caches. The
 * selected date and the touched indices are static, so they outlive a single panel object.
 */
#include "habits/habit_tracker.h"

#include <string>

#include <fmt/format.h>

#include "core/game.h"
#include "habits/habit_item_prefab.h"
#include "habits/habit_progress.h"
#include "habits/habit_tracker_paths.h"
#include "habits/moods.h"
#include "habits/reorder_list_item_prefab.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/languages.h"

namespace tidewell {

using platform::DateTime;
using platform::GameObject;
using platform::ScreenPath;

// Empty until SelectedDate first needs it, which then fills in the present moment.
std::optional<DateTime> HabitTracker::selectedDate;
// For the three indices below, -1 stands for nothing touched yet.
int HabitTracker::recentHabitItemIndexTouched = -1;
int HabitTracker::recentHabitCompleteIndexTouched = -1;
int HabitTracker::recentHabitDayOfWeekIndexTouched = -1;
platform::Services* HabitTracker::services_ = nullptr;

namespace habit_tracker_paths {
// These paths are built in order from top to bottom, so each parent must stand above the paths
// that extend it.
const ScreenPath PANEL{CANVAS, "HabitTracker"};
const ScreenPath CONFIRM_HABIT_COMPLETED{PANEL, "ConfirmHabitCompleted"};
const ScreenPath ADD_HABIT{PANEL, "AddHabit"};
const ScreenPath EXISTING_HABIT_DETAILS{PANEL, "ExistingHabitDetails"};
const ScreenPath HABIT_ITEM_PREFAB{PANEL, "HabitItemPrefab"};
const ScreenPath REORDER_LIST_ITEM_PREFAB{PANEL, "ReorderListItemPrefab"};
const ScreenPath ROW_HABIT_NAME{HABIT_ITEM_PREFAB, "HabitName"};
const ScreenPath REORDER_ROW_HABIT_NAME{REORDER_LIST_ITEM_PREFAB, "HabitName"};
const ScreenPath ROW_CHECKLIST{HABIT_ITEM_PREFAB, "Checklist"};
}  // namespace habit_tracker_paths

namespace {

using namespace habit_tracker_paths;

const ScreenPath ASK_WEEK_PREFERENCE{PANEL, "AskWeekPreference"};
const ScreenPath MONTH{PANEL, "Month"};
const ScreenPath SUN_TO_SAT{PANEL, "SunToSat"};
const ScreenPath MON_TO_SUN{PANEL, "MonToSun"};
const ScreenPath DATES{PANEL, "Dates"};
const ScreenPath HABIT_LIST_CONTENT{PANEL, "Scrollable/Content"};
const ScreenPath CONFIRM_DELETE_HABIT{PANEL, "ConfirmDeleteHabit"};
const ScreenPath CURRENT_DAY_HIGHLIGHT{PANEL, "Dates/CurrentDayHighlight"};
const ScreenPath REORDER_LIST{PANEL, "ReorderList"};
const ScreenPath REORDER_LIST_CONTENT{PANEL, "ReorderList/Scrollable/Content"};
const ScreenPath HABIT_SUGGESTIONS{PANEL, "HabitSuggestions"};
const ScreenPath MOODS{PANEL, "Moods"};
const ScreenPath PART_OF_THE_DAY{PANEL, "PartOfTheDay"};
const ScreenPath ROW_BEST_STREAK{HABIT_ITEM_PREFAB, "BestStreak/text"};
const ScreenPath ROW_GOAL_PROGRESS{HABIT_ITEM_PREFAB, "GoalProgress"};
const ScreenPath ROW_GOAL_TEXT{ROW_GOAL_PROGRESS, "text"};
const ScreenPath ROW_GOAL_FILL{ROW_GOAL_PROGRESS, "fill"};
const ScreenPath ROW_GOAL_SPARKLES{ROW_GOAL_PROGRESS, "sparkles"};
const ScreenPath ROW_PRIORITY{HABIT_ITEM_PREFAB, "Priority"};
const ScreenPath ROW_CURRENT_DAY_HIGHLIGHT{HABIT_ITEM_PREFAB, "CurrentDayHighlight"};
const ScreenPath STATS_PANEL{CANVAS, "Stats"};
const ScreenPath STATS_MOOD_VIEW_BUTTON{STATS_PANEL, "moodViewButton"};

// Height of one habit row and also the step between row centres in GenerateHabitList.
constexpr float ROW_HEIGHT = 200.9f;
constexpr std::string_view DOT_LOCK = "lock";  // the padlock on a locked day's dot
constexpr float ROW_WIDTH = 1125;

void SetText(GameObject& object, const ScreenPath& path, std::string text) {
  object.Find(path).Get<platform::Text>().text = std::move(text);
}

// Every flag below `copy` back as in `original`, which it was copied from.
void RestoreActivity(GameObject& copy, const GameObject& original) {
  // Children are matched by position, so both trees must have the same children in the same order.
  // The flag of `copy` itself is left alone; GenerateHabitList sets it on the row.
  const auto& children = copy.Children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const GameObject& source = *original.Children()[i];
    children[i]->SetActive(source.ActiveSelf());
    RestoreActivity(*children[i], source);
  }
}

}  // namespace

// A list's content changed height: its top goes back to the top of the view.
void RealignScrollContent(GameObject& content) {
  // Does nothing for content without a parent, or whose parent has no scroll view.
  if (auto* view = content.Parent() ? content.Parent()->GetComponent<platform::ScrollView>() : nullptr)
    view->SetVerticalNormalizedPosition(view->VerticalNormalizedPosition());
}

// Handlers are found by these strings, so a method can be renamed freely but its string must stay
// the same as the one the screens use. The behaviours of the two kinds of row are registered here
// too.
void HabitTracker::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<HabitTracker>("HabitTracker");
  registry.Register("HabitTracker.NextWeek", &HabitTracker::NextWeek);
  registry.Register("HabitTracker.PrevWeek", &HabitTracker::PrevWeek);
  registry.Register("HabitTracker.AskWeekPrefsSelected", &HabitTracker::AskWeekPrefsSelected);
  registry.Register("HabitTracker.MoodEditRedirect", &HabitTracker::MoodEditRedirect);
  registry.Register("HabitTracker.ToggleConfirmHabitCompleted", &HabitTracker::ToggleConfirmHabitCompleted);
  registry.Register("HabitTracker.HabitComplete", &HabitTracker::HabitComplete);
  registry.Register("HabitTracker.ToggleAddHabit", &HabitTracker::ToggleAddHabit);
  registry.Register("HabitTracker.ConfirmHabitNew", &HabitTracker::ConfirmHabitNew);
  registry.Register("HabitTracker.UpdateEditedHabit", &HabitTracker::UpdateEditedHabit);
  registry.Register("HabitTracker.ToggleExistingHabitDetails", &HabitTracker::ToggleExistingHabitDetails);
  registry.Register("HabitTracker.ToggleConfirmDeleteHabit", &HabitTracker::ToggleConfirmDeleteHabit);
  registry.Register("HabitTracker.DeleteHabitConfirm", &HabitTracker::DeleteHabitConfirm);
  registry.Register("HabitTracker.ToggleHabitSuggestions", &HabitTracker::ToggleHabitSuggestions);
  registry.Register("HabitTracker.SelectPriority", &HabitTracker::SelectPriority);
  registry.Register("HabitTracker.ToggleReorderListPopup", &HabitTracker::ToggleReorderListPopup);
  registry.Register("HabitTracker.ToggleNotificationNew", &HabitTracker::ToggleNotificationNew);
  registry.Register("HabitTracker.ConfirmNotificationNew", &HabitTracker::ConfirmNotificationNew);
  registry.Register("HabitTracker.ToggleNotificationEdit", &HabitTracker::ToggleNotificationEdit);
  registry.Register("HabitTracker.ConfirmNotificationEdit", &HabitTracker::ConfirmNotificationEdit);
  registry.Register("HabitTracker.ToggleAMPMDraft", &HabitTracker::ToggleAMPMDraft);
  registry.Register("HabitTracker.ToggleAMPMEdit", &HabitTracker::ToggleAMPMEdit);
  registry.Register("HabitTracker.Toggle24HrToggleDraft", &HabitTracker::Toggle24HrToggleDraft);
  registry.Register("HabitTracker.Toggle24HrToggleEdit", &HabitTracker::Toggle24HrToggleEdit);
  HabitItemPrefab::RegisterHandlers(registry);
  ReorderListItemPrefab::RegisterHandlers(registry);
}

void HabitTracker::ResetStatics() {
  selectedDate.reset();
  recentHabitItemIndexTouched = -1;
  recentHabitCompleteIndexTouched = -1;
  recentHabitDayOfWeekIndexTouched = -1;
  habitNotificationsScheduledOn_.reset();
  // Services() throws from here on until the next Awake sets the pointer again.
  services_ = nullptr;
}

platform::Services& HabitTracker::Services() {
  if (!services_) throw std::logic_error("HabitTracker used before its panel was first shown");
  return *services_;
}

DateTime HabitTracker::SelectedDate() {
  // The first use fixes the date; after that only the week buttons move it in this file, so it
  // does not follow the clock past midnight.
  if (!selectedDate) selectedDate = Services().clock.Now();
  return *selectedDate;
}

int HabitTracker::GetDayOfWeekIndexOfSelectedDate() {
  // The column depends on which day the week starts with, so it must be worked out again after the
  // preference changes.
  return habits::WeekColumn(SelectedDate(), game::SavedGame().weekPreference);
}

int HabitTracker::GetDayOfWeekIndexOfCurrentDate() {
  return habits::WeekColumn(Services().clock.Now(), game::SavedGame().weekPreference);
}

habits::WeekModel HabitTracker::ShownWeek() {
  // Built anew on each call from the selected date, the clock and the preference, so callers
  // always see the present state and need not invalidate anything.
  return habits::BuildWeekModel(SelectedDate(), Services().clock.Now(), game::SavedGame().weekPreference);
}

bool HabitTracker::IsItTheCurrentWeek() const { return ShownWeek().isCurrentWeek; }

// --- Hooks ------------------------------------------------------------------------------

void HabitTracker::Awake() {
  // Must be set before any rebuild, since every update step goes through Services().
  services_ = &GetServices();
  GameObject& panel = Object();
  // The pointers below are looked up once and not owned; they hold as long as the panel's own
  // objects do.
  habitTracker = &panel;
  askWeekPref = &panel.Find(ASK_WEEK_PREFERENCE);
  month = &panel.Find(MONTH);
  sunToSat = &panel.Find(SUN_TO_SAT);
  monToSun = &panel.Find(MON_TO_SUN);
  dates = &panel.Find(DATES);
  addHabit = &panel.Find(ADD_HABIT);
  confirmHabitCompleted = &panel.Find(CONFIRM_HABIT_COMPLETED);
  habitListContent = &panel.Find(HABIT_LIST_CONTENT);
  existingHabitDetails = &panel.Find(EXISTING_HABIT_DETAILS);
  confirmDeleteHabit = &panel.Find(CONFIRM_DELETE_HABIT);
  currentDayHighlight = &panel.Find(CURRENT_DAY_HIGHLIGHT);
  reorderList = &panel.Find(REORDER_LIST);
  reorderListContent = &panel.Find(REORDER_LIST_CONTENT);
  habitSuggestions = &panel.Find(HABIT_SUGGESTIONS);
  moods = &panel.Find(MOODS);
  partOfTheDay = &panel.Find(PART_OF_THE_DAY).Get<platform::Text>();
  habitItemPrefab = &panel.Find(HABIT_ITEM_PREFAB);
  reorderListItemPrefab = &panel.Find(REORDER_LIST_ITEM_PREFAB);
}

// Each showing of the panel rebuilds it, which picks up changes made to the saved game while it
// was hidden.
void HabitTracker::OnEnable() { GenerateHabitTracker(); }

void HabitTracker::Start() { startOfSessionDateTime = Services().clock.Now(); }

// Back from the background on another day: today's highlight, greeting, moods
// and locks follow the new date; the shown week stays.
void HabitTracker::OnApplicationPause(bool paused) {
  if (paused) return;
  const DateTime now = Services().clock.Now();
  // Only the date is compared, so returning an hour later on the same day costs nothing.
  if (now.Date() == startOfSessionDateTime.Date()) return;
  // Moved forward so that the next return on this new day does not rebuild again.
  startOfSessionDateTime = now;
  GenerateHabitTracker();
}

// --- Full rebuild -----------------------------------------------------------------------

void HabitTracker::GenerateHabitTracker() {
  UpdateMonth();
  UpdateWeekAndDates();
  UpdateMoods();
  // Must come before UpdateCurrentDayHighlight, which places the highlight in every row that this
  // step creates or resets.
  GenerateHabitList();
  UpdateCurrentDayHighlight();
  UpdatePartOfDay();
  // Every rebuild also closes these four popups, so code that wants one open has to open it after
  // the rebuild.
  for (GameObject* panel : {addHabit, confirmHabitCompleted, existingHabitDetails, confirmDeleteHabit})
    panel->SetActive(false);
}

void HabitTracker::UpdateMonth() {
  // Follows the selected date rather than today, so it changes as the user pages through the
  // weeks.
  month->Get<platform::Text>().text = Services().culture.FormatMonthYear(SelectedDate());
}

void HabitTracker::UpdateWeekAndDates() {
  const int preference = game::SavedGame().weekPreference;
  // Each header shows only for its own preference value, so the two are never visible together.
  sunToSat->SetActive(preference == habits::SUNDAY);
  monToSun->SetActive(preference == habits::MONDAY);
  const habits::WeekModel week = ShownWeek();
  for (int column = 0; column < habits::DAYS_PER_WEEK; ++column)
    dates->Find(std::to_string(column)).Get<platform::Text>().text = std::to_string(week.DayOfMonth(column));
}

void HabitTracker::UpdateMoods() {
  const habits::WeekModel week = ShownWeek();
  const auto& history = game::SavedGame().moodHistory;
  for (int column = 0; column < habits::DAYS_PER_WEEK; ++column) {
    GameObject& cell = moods->Find(std::to_string(column));
    // All mood pictures of the cell go off first, because the one shown last time may differ from
    // the one chosen below.
    for (const auto& child : cell.Children()) child->SetActive(false);
    // Days still to come stay blank.
    if (week.IsFuture(column)) continue;
    cell.Find(moods::ShownMood(history, week.days[column].Ticks())).SetActive(true);
  }
}

void HabitTracker::GenerateHabitList() {
  const auto& habitList = game::SavedGame().habitList;
  const float height = ROW_HEIGHT * static_cast<float>(habitList.size());
  habitListContent->Get<platform::RectTransform>().size = {ROW_WIDTH, height};
  RealignScrollContent(*habitListContent);
  // Rows hang from the content's top edge; positions are centre offsets.
  const float top = height / 2 - ROW_HEIGHT / 2;
  platform::Scene& scene = GetScene();
  // The last rebuild's rows are kept and put back as fresh copies would be: copying the template anew
  // for every row was most of a rebuild's cost.
  std::vector<GameObject*> kept;
  for (const auto& row : habitListContent->Children()) {
    // Rows dropped by an earlier rebuild can still be among the children; reusing one would lose
    // it when its destruction is carried out.
    if (row->IsPendingDestroy()) continue;
    // Going from 5 habits to 3 keeps the first three rows and destroys two; going from 3 to 5
    // keeps all three, and the loop below copies the template twice.
    if (kept.size() < habitList.size())
      kept.push_back(row.get());
    else
      scene.Destroy(*row);
  }
  const habits::WeekModel week = ShownWeek();
  platform::Log& log = Services().log;
  // One cache per habit, matched by index. After a reorder or a deletion an index may meet another
  // habit's history, and For then notices the different text and reads it again.
  historyDays_.resize(habitList.size());
  float y = 0;
  for (std::size_t k = 0; k < habitList.size(); ++k) {
    const HabitItem& habit = habitList[k];
    // A kept row may have shown another habit or week, so it is reset before anything is written
    // to it.
    GameObject& row = k < kept.size() ? ResetRow(*kept[k]) : scene.Instantiate(*habitItemPrefab, *habitListContent);
    row.SetName(std::to_string(k));
    row.Get<platform::RectTransform>().localPosition = {0, top + y};
    SetText(row, ROW_HABIT_NAME, habit.name);
    const habits::HistoryDays& days = historyDays_[k].For(habit.completeHistory);
    // Counts entries written exactly as day keys, while the check marks accept any moment of a
    // day, so the two can differ.
    const int weekCount = days.WeekCount(week);
    for (std::size_t unreadable = days.UnreadableReasons().size(); unreadable > 0; --unreadable)
      log.Write("best streak catched");
    SetText(row, ROW_BEST_STREAK, std::to_string(days.BestStreak()));
    GameObject& progress = row.Find(ROW_GOAL_PROGRESS);
    SetText(progress, ROW_GOAL_TEXT, fmt::format("{}/{}", weekCount, habit.goalPerWeek));
    // For 3 of 4 days the ratio is 0.75: the bar is about 84.26 wide and its centre moves about
    // 14.04 to the left, which keeps its left edge in place.
    const float ratio = habits::GoalRatio(weekCount, habit.goalPerWeek);
    GameObject& fill = progress.Find(ROW_GOAL_FILL);
    auto& fillRect = fill.Get<platform::RectTransform>();
    fillRect.size = {ratio * habits::GOAL_BAR_WIDTH, habits::GOAL_BAR_HEIGHT};
    fillRect.localPosition.x = (fillRect.size.x - habits::GOAL_BAR_WIDTH) / 2;  // grows from the left
    fill.Get<platform::Image>().color = game::HexToRgb(habits::GoalBandHex(ratio));
    // The exact comparison works because GoalRatio caps its result at 1, so a count at or above
    // the goal gives 1 itself.
    progress.Find(ROW_GOAL_SPARKLES).SetActive(ratio == 1.0f);
    // An unknown priority leaves the template's colour, which ResetRow has put back on a reused
    // row.
    if (const auto tint = habits::PriorityTint(habit.priority))
      row.Find(ROW_PRIORITY).Get<platform::Image>().color = *tint;
    row.SetActive(true);
    y -= ROW_HEIGHT;
  }
  // A routine from an earlier rebuild in the same frame may still be waiting; stopping it keeps
  // the marks from being set twice and the log lines from being repeated.
  completedHabitsRoutine_.Stop();
  completedHabitsRoutine_ = StartRoutine(UpdateCompletedHabits());
}

// What the rows' rebuild, dots and highlight change and do not always set again; a press on the row
// ends, as it would with the row replaced.
GameObject& HabitTracker::ResetRow(GameObject& row) const {
  platform::Scene& scene = GetScene();
  // Comes first, so that the press ends while the row is still in the state in which it began.
  if (const GameObject* pressed = scene.Pressed(); pressed && row.IsAncestorOf(*pressed)) scene.PointerCancel();
  RestoreActivity(row, *habitItemPrefab);  // a mark cut short in its pop rests at its end
  // The list sets this colour only for known priorities, so without the reset a reused row could
  // keep the tint of the habit it showed before.
  row.Find(ROW_PRIORITY).Get<platform::Image>().color =
      habitItemPrefab->Find(ROW_PRIORITY).Get<platform::Image>().color;
  row.Find(ROW_CURRENT_DAY_HIGHLIGHT).Get<platform::RectTransform>().localPosition =
      habitItemPrefab->Find(ROW_CURRENT_DAY_HIGHLIGHT).Get<platform::RectTransform>().localPosition;
  const GameObject& checklist = row.Find(ROW_CHECKLIST);
  const GameObject& templateChecklist = habitItemPrefab->Find(ROW_CHECKLIST);
  for (int column = 0; column < habits::DAYS_PER_WEEK; ++column) {
    const std::string dot = std::to_string(column) + "dot";
    // UpdateCompletedHabits only ever turns a dot's button off. Without this, a dot locked in one
    // week would stay locked after paging to a week where its day is open.
    checklist.Find(dot).Get<platform::Button>().interactable =
        templateChecklist.Find(dot).Get<platform::Button>().interactable;
  }
  return row;
}

// Sets dots and marks at the end of the frame, once the rows the rebuild dropped are gone.
platform::Routine HabitTracker::UpdateCompletedHabits() {
  // Everything below runs after the rebuild has returned, so the week and the services are fetched
  // here and not carried over from it.
  co_await platform::EndOfFrame{};
  const habits::WeekModel week = ShownWeek();
  platform::Log& log = Services().log;
  // Every list change rebuilds the rows, so the histories are as the rows were drawn from.
  for (std::size_t k = 0; k < historyDays_.size(); ++k) {
    // Found by index instead of by position among the children, as the children may include rows
    // on their way out.
    GameObject* row = HabitItemPrefab::FindLiveRow(*habitListContent, k);
    if (!row) continue;
    // Current needs an earlier For on the same cache; GenerateHabitList makes that call for every
    // index before it starts this routine.
    const habits::HistoryDays& days = historyDays_[k].Current();
    for (const std::string& reason : days.UnreadableReasons()) log.Write("complete history parsing catched: " + reason);
    const auto completed = days.CompletedColumns(week);
    GameObject& checklist = row->Find(ROW_CHECKLIST);
    for (int column = 0; column < habits::DAYS_PER_WEEK; ++column) {
      GameObject& dot = checklist.Find(std::to_string(column) + "dot");
      // Dot and check mark are opposites: exactly one of them shows in each column.
      dot.SetActive(!completed[column]);
      checklist.Find(std::to_string(column) + "check").SetActive(completed[column]);
      // A completed day shows its check mark even when it is not open, so the lock concerns only
      // days without a completion.
      if (!completed[column] && !week.IsOpen(column)) {
        dot.Get<platform::Button>().interactable = false;
        dot.Find(DOT_LOCK).SetActive(true);  // a day that cannot be ticked off says so
      }
    }
  }
}

void HabitTracker::UpdateCurrentDayHighlight() {
  const bool currentWeek = IsItTheCurrentWeek();
  // Worked out from today's column even when another week is shown; the highlights are then merely
  // hidden.
  const float x = habits::HighlightX(GetDayOfWeekIndexOfCurrentDate());
  currentDayHighlight->Get<platform::RectTransform>().localPosition = {x, 0};
  currentDayHighlight->SetActive(currentWeek);
  for (const auto& row : habitListContent->Children()) {
    GameObject& highlight = row->Find(ROW_CURRENT_DAY_HIGHLIGHT);
    auto& rect = highlight.Get<platform::RectTransform>();
    // Only the horizontal place follows the day; each row's highlight keeps the height it has in
    // the template.
    rect.localPosition = {x, rect.localPosition.y};
    highlight.SetActive(currentWeek);
  }
}

void HabitTracker::UpdatePartOfDay() {
  // Written before the translation call, because assigning the label afterwards would overwrite
  // the translated text.
  partOfTheDay->text = std::string(habits::PartOfDayLabel(Services().clock.Now().Hour()));
  Languages::TranslatePartOfDay();
}

// --- Week navigation and preference -------------------------------------------------------

void HabitTracker::NextWeek() {
  // A step of seven days keeps the weekday, so the selected date stays in the same column of the
  // new week. When no date was selected yet, SelectedDate supplies today as the start.
  selectedDate = SelectedDate().AddDays(habits::DAYS_PER_WEEK);
  GenerateHabitTracker();
  game::PlayClickAudio();
}

void HabitTracker::PrevWeek() {
  selectedDate = SelectedDate().AddDays(-habits::DAYS_PER_WEEK);
  GenerateHabitTracker();
  game::PlayClickAudio();
}

void HabitTracker::AskWeekPrefsSelected(int answer) {
  // Stored before the rebuild at the end, which reads the preference from the saved game to choose
  // the header and the week's first day.
  game::SavedGame().weekPreference = answer;
  game::SavedGame().askedWeekPreference = true;
  game::Save(fmt::format("Saving Week Pref Selected {}", answer));
  askWeekPref->SetActive(false);
  GenerateHabitTracker();
}

void HabitTracker::MoodEditRedirect() {
  GameObject& stats = GetScene().Find(STATS_PANEL);
  // Both lookups are made before any panel changes, so the tracker is hidden only once the button
  // to press is known.
  platform::Button& moodView = stats.Find(STATS_MOOD_VIEW_BUTTON).Get<platform::Button>();
  habitTracker->SetActive(false);
  // The stats panel is shown before its button is clicked, so the click acts on an active panel.
  stats.SetActive(true);
  moodView.Click();
}

}  // namespace tidewell

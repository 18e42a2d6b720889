/*
 * Fills the panel's two views, habit table and mood calendar, from the saved game. Opening the
 * panel or paging redraws both for the month in dateSelected, whichever is visible, so the tab
 * buttons only switch objects on and off and save the choice. The counting and ranking are left to
 * the stats functions; the code here turns their results into rows, bars and cells. A click on a
 * day cell reaches EditMood, which keeps the day and mood in two statics; MoodPressed changes the
 * mood, and MoodConfirmButton writes both to the history, saves and redraws the calendar.
 */
#include "habits/stats.h"

#include <stdexcept>
#include <string>

#include "core/game.h"
#include "habits/habit_progress.h"
#include "habits/habit_tracker.h"
#include "habits/mood_selection.h"
#include "habits/moods.h"
#include "habits/stats_rules.h"
#include "habits/week_model.h"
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

namespace tidewell {

using platform::DateTime;
using platform::GameObject;
using platform::ScreenPath;

// Set by EditMood and read by MoodConfirmButton, which runs on a later click, so the day being
// edited has to be kept between the two.
std::int64_t Stats::recentMoodDateTouched = 0;
std::string Stats::recentMoodSelection{moods::DEFAULT_MOOD};

namespace {

// Each path builds on one declared above it, so a parent has to stay ahead of its children in this
// list.
const ScreenPath PANEL{CANVAS, "Stats"};
const ScreenPath DATE_TEXT{PANEL, "date"};
const ScreenPath HABIT_TAB{PANEL, "HabitTab"};
const ScreenPath MOOD_TAB{PANEL, "MoodTab"};
const ScreenPath HABIT_STATS{PANEL, "HabitStats"};
const ScreenPath MOOD_CALENDAR{PANEL, "MoodCalendar"};
const ScreenPath CONTAINER{HABIT_STATS, "scrollable/container"};
const ScreenPath STAT_ITEM_PREFAB{HABIT_STATS, "StatItemPrefab"};
// The row paths are declared under the template but looked up from its clones, as in
// row.Find(ROW_NAME).
const ScreenPath ROW_NAME{STAT_ITEM_PREFAB, "habitname"};
const ScreenPath ROW_MONTHLY{STAT_ITEM_PREFAB, "monthlycompletions"};
const ScreenPath ROW_LIFETIME{STAT_ITEM_PREFAB, "lifetimecompletions"};
const ScreenPath ROW_BAR{STAT_ITEM_PREFAB, "monthlygoalpercbar"};
const ScreenPath ROW_BAR_TEXT{ROW_BAR, "text"};
const ScreenPath ROW_BAR_FILL{ROW_BAR, "fill"};
const ScreenPath ROW_BAR_SPARKLES{ROW_BAR, "sparkles"};
const ScreenPath ROW_CROWNS{STAT_ITEM_PREFAB, "crowns"};
const ScreenPath SUN_TO_SAT{MOOD_CALENDAR, "SunToSat"};
const ScreenPath MON_TO_SUN{MOOD_CALENDAR, "MonToSun"};
const ScreenPath MOOD_TIP{MOOD_CALENDAR, "MoodCalendarTip"};
const ScreenPath EDITOR{PANEL, "MoodSelection"};
const ScreenPath EDITOR_HIGHLIGHT{EDITOR, "Highlight"};
const ScreenPath EDITOR_NOTE{EDITOR, "InputField"};

constexpr float ROW_WIDTH = 984.7376f;
constexpr float ROW_HEIGHT = 133.3404f;
// The fill's width at a ratio of 1; smaller ratios take their share of it.
constexpr float BAR_WIDTH = 175.4f;
constexpr float BAR_HEIGHT = 48.43f;
// The day texts of the calendar: today stands out; days of the neighbouring months are dimmed.
constexpr platform::Color TODAY_TEXT{248, 151, 138, 255};
constexpr platform::Color DAY_TEXT{102, 71, 61, 255};
constexpr std::uint8_t OTHER_MONTH_ALPHA = 70;

// Treats the children as alternatives of which the named one shows. A name that no child has hides
// them all, which is how days after today and unused top-mood places are left blank.
void ShowOnlyChild(GameObject& parent, std::string_view name) {
  for (const auto& child : parent.Children()) child->SetActive(child->Name() == name);
}

}  // namespace

void Stats::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Stats>("Stats");
  registry.Register("Stats.ChangeDate", &Stats::ChangeDate);
  registry.Register("Stats.HabitViewButton", &Stats::HabitViewButton);
  registry.Register("Stats.MoodViewButton", &Stats::MoodViewButton);
  registry.Register("Stats.MoodPressed", &Stats::MoodPressed);
  registry.Register("Stats.MoodConfirmButton", &Stats::MoodConfirmButton);
  registry.Register("Stats.MoodSelectionClose", &Stats::MoodSelectionClose);
  MoodInteractable::RegisterHandlers(registry);
}

void Stats::ResetStatics() {
  recentMoodDateTouched = 0;
  recentMoodSelection = moods::DEFAULT_MOOD;
}

void Stats::Awake() {
  // UpdateHabitStats dereferences this template, so Awake has to run before the first OnEnable.
  statItemPrefab = &Object().Find(HABIT_STATS).Find(STAT_ITEM_PREFAB);
  dateSelected = GetServices().clock.Now();
}

void Stats::OnEnable() {
  // Every opening starts again at the current month, whatever month was paged to before.
  dateSelected = GetServices().clock.Now();
  UpdateHabitStats();
  UpdateMoodStats();
  ShowLastStatsView();
}

// Any action other than "next" pages back. At either end of the bounds PageMonth returns the same
// month, which is then simply redrawn.
void Stats::ChangeDate(std::string action) {
  const State& state = game::SavedGame();
  const auto bounds = stats::Bounds(state.habitList, state.moodHistory, GetServices().clock.Now());
  const auto [year, month] = stats::PageMonth(dateSelected.Year(), dateSelected.Month(), action == "next", bounds);
  // Day 1 exists in every month, so the result can be dereferenced; carrying the old day over
  // would fail when paging from the 31st to a shorter month.
  dateSelected = *DateTime::FromCivil(year, month, 1);
  UpdateHabitStats();
  UpdateMoodStats();
  game::PlayClickAudio();
}

void Stats::HabitViewButton() {
  game::SavedGame().statsView = "habits";
  game::Save("Saving stats view to habits");
  ShowView(true);
}

void Stats::MoodViewButton() {
  game::SavedGame().statsView = "moods";
  game::Save("Saving stats view to moods");
  ShowView(false);
}

// Keeps exactly one tab and its view active. Nothing is redrawn, since both views already show the
// month in dateSelected.
void Stats::ShowView(bool habits) {
  GameObject& panel = Object();
  panel.Find(HABIT_TAB).SetActive(habits);
  panel.Find(HABIT_STATS).SetActive(habits);
  panel.Find(MOOD_TAB).SetActive(!habits);
  panel.Find(MOOD_CALENDAR).SetActive(!habits);
  game::PlayClickAudio();
}

// Goes through the button handlers, so opening the panel also saves and plays the click. The
// reference stays valid for the second test because the handler writes back the value already
// there; a value that is neither name leaves the tabs as they are.
void Stats::ShowLastStatsView() {
  const std::string& view = game::SavedGame().statsView;
  if (view == "habits") HabitViewButton();
  if (view == "moods") MoodViewButton();
}

void Stats::UpdateDateText() {
  Object().Find(DATE_TEXT).Get<platform::Text>().text = GetServices().culture.FormatMonthYear(dateSelected);
}

// Rebuilds the table from nothing. It also sets the month title, which UpdateMoodStats does not,
// so a change of month has to call this one too.
void Stats::UpdateHabitStats() {
  UpdateDateText();
  const auto& habits = game::SavedGame().habitList;
  GameObject& container = Object().Find(HABIT_STATS).Find(CONTAINER);
  platform::Scene& scene = GetScene();
  // Destroyed rows can remain among the children for a while, marked as pending and bearing the
  // same index names as their replacements; the crowns routine has to tell them apart.
  for (const auto& row : container.Children()) scene.Destroy(*row);
  const float height = ROW_HEIGHT * static_cast<float>(habits.size());
  container.Get<platform::RectTransform>().size = {ROW_WIDTH, height};
  RealignScrollContent(container);
  // Rows hang from the container's top edge; positions are centre offsets.
  const float top = height / 2 - ROW_HEIGHT / 2;
  const stats::MonthGrid grid =
      stats::BuildMonthGrid(dateSelected.Year(), dateSelected.Month(), game::SavedGame().weekPreference);
  // Filled in list order, so an index returned by CrownedHabits is both the habit's index and its
  // row's name.
  std::vector<float> ratios;
  ratios.reserve(habits.size());
  for (std::size_t k = 0; k < habits.size(); ++k) {
    const stats::HabitMonth summary = stats::SummariseHabit(habits[k], grid);
    GameObject& row = scene.Instantiate(*statItemPrefab, container);
    row.SetName(std::to_string(k));
    // With three habits the height is about 400 and top is 133.34, which puts the rows at 133.34,
    // 0 and -133.34.
    row.Get<platform::RectTransform>().localPosition = {0, top - ROW_HEIGHT * static_cast<float>(k)};
    row.Find(ROW_NAME).Get<platform::Text>().text = habits[k].name;
    row.Find(ROW_MONTHLY).Get<platform::Text>().text = std::to_string(summary.monthlyCompletions);
    row.Find(ROW_LIFETIME).Get<platform::Text>().text = std::to_string(summary.lifetimeCompletions);
    GameObject& bar = row.Find(ROW_BAR);
    bar.Find(ROW_BAR_TEXT).Get<platform::Text>().text = stats::PercentText(summary.ratio);
    GameObject& fill = bar.Find(ROW_BAR_FILL);
    auto& fillRect = fill.Get<platform::RectTransform>();
    // At a ratio of 0.5 the fill is 87.7 wide and its centre moves to -43.85, so its left edge
    // stays at -87.7, the left edge of the bar.
    fillRect.size = {summary.ratio * BAR_WIDTH, BAR_HEIGHT};
    fillRect.localPosition.x = (fillRect.size.x - BAR_WIDTH) / 2;  // grows from the left
    fill.Get<platform::Image>().color = game::HexToRgb(habits::GoalBandHex(summary.ratio));
    // The exact comparison works because a week that meets its goal adds goal / goal, exactly 1,
    // and five such weeks over five rows give exactly 1 again.
    bar.Find(ROW_BAR_SPARKLES).SetActive(summary.ratio == 1.0f);
    // Crowns start hidden and are awarded by the routine started below.
    for (const auto& crown : row.Find(ROW_CROWNS).Children()) crown->SetActive(false);
    row.SetActive(true);
    ratios.push_back(summary.ratio);
  }
  // If two redraws fall in one frame, the first routine is still waiting; left running, it would
  // crown the new rows by the old ranking.
  crownsRoutine_.Stop();
  crownsRoutine_ = StartRoutine(MarkBestHabitsOfTheMonth(stats::CrownedHabits(ratios)));
}

// Once the rows replaced by the redraw are gone, the month's best get their crowns.
platform::Routine Stats::MarkBestHabitsOfTheMonth(std::vector<std::size_t> bestHabitsOfTheMonthSorted) {
  // The ranking is taken by value because the coroutine resumes after the caller's temporary is
  // gone.
  co_await platform::EndOfFrame{};
  GameObject& container = Object().Find(HABIT_STATS).Find(CONTAINER);
  // A row's crowns are named by place, best first: a ranking of {4, 1} shows crown "0" on row "4"
  // and crown "1" on row "1".
  for (std::size_t place = 0; place < bestHabitsOfTheMonthSorted.size(); ++place) {
    const std::string rowName = std::to_string(bestHabitsOfTheMonthSorted[place]);
    for (const auto& row : container.Children())
      if (row->Name() == rowName && !row->IsPendingDestroy())
        row->Find(ROW_CROWNS).Find(std::to_string(place)).SetActive(true);
  }
}

void Stats::UpdateMoodStats() {
  const State& state = game::SavedGame();
  GameObject& calendarObject = Object().Find(MOOD_CALENDAR);
  // The weekday heading has to follow the same preference as the grid below, or the days would
  // stand under the wrong names.
  calendarObject.Find(SUN_TO_SAT).SetActive(state.weekPreference == habits::SUNDAY);
  calendarObject.Find(MON_TO_SUN).SetActive(state.weekPreference == habits::MONDAY);
  // One reading of the clock decides the moods shown, the highlight and the clickable days, so
  // they agree even if midnight passes meanwhile.
  const DateTime now = GetServices().clock.Now();
  const stats::MonthGrid grid = stats::BuildMonthGrid(dateSelected.Year(), dateSelected.Month(), state.weekPreference);
  const stats::MoodCalendar calendar = stats::BuildMoodCalendar(state.moodHistory, grid, now);
  // All six rows are filled even when the month needs only four or five; the rest continue into
  // the next month.
  for (int row = 0; row < stats::CALENDAR_ROWS; ++row) {
    GameObject& week = calendarObject.Find("Week" + std::to_string(row));
    for (int column = 0; column < stats::DAYS_PER_WEEK; ++column) {
      const DateTime day = grid.Day(row, column);
      auto& dayText = week.Find(std::to_string(column)).Get<platform::Text>();
      dayText.text = std::to_string(day.Day());
      // The days of the grid are midnights, so the current moment matches one only once its time
      // of day is cut off.
      dayText.color = (day == now.Midnight() ? TODAY_TEXT : DAY_TEXT).WithAlpha(grid.InMonth(day) ? 255 : OTHER_MONTH_ALPHA);
      GameObject& cell = week.Find("moods" + std::to_string(column));
      // The same cells serve every month, so a key left from the last drawing would open the
      // editor on the wrong day.
      cell.Get<MoodInteractable>().date = day.Ticks();
      ShowOnlyChild(cell, calendar.cells[row][column]);
      cell.Get<platform::Button>().interactable = day <= now.Midnight();
    }
  }
  for (int n = 0; n < stats::TOP_MOODS; ++n) {
    // The objects are numbered from 1, the ranking from 0.
    GameObject& top = calendarObject.Find("TopMoods" + std::to_string(n + 1));
    ShowOnlyChild(top, static_cast<std::size_t>(n) < calendar.topMoods.size() ? calendar.topMoods[n] : "");
  }
  // The tip stays until the first confirmed edit sets the flag.
  calendarObject.Find(MOOD_TIP).SetActive(!state.moodTipAcknowledged);
}

// --- The calendar editor ---------------------------------------------------------------

void Stats::EditMood(std::int64_t dayKey) {
  recentMoodDateTouched = dayKey;
  GameObject& editor = Object().Find(EDITOR);
  editor.SetActive(true);
  // Null when the day has no record yet; the editor then opens with the default mood and an empty
  // note.
  const MoodItem* record = moods::FindRecord(game::SavedGame().moodHistory, dayKey);
  recentMoodSelection = record ? record->mood : std::string(moods::DEFAULT_MOOD);
  // A stored mood missing from the list only moves the highlight to the default. The selection
  // keeps the stored name, so confirming without a new pick preserves it.
  MoveMoodHighlight(editor, EDITOR_HIGHLIGHT, moods::MoodIndex(recentMoodSelection) ? recentMoodSelection
                                                                                       : moods::DEFAULT_MOOD);
  editor.Find(EDITOR_NOTE).Get<platform::InputField>().SetText(record ? record->note : "");
  EnableMoodButtons(editor);
  game::PlayClickAudio();
}

// One handler serves all mood buttons and tells them apart by the selected object's name; no
// selection, or a name that is no mood, is ignored. Nothing is saved before the confirmation.
void Stats::MoodPressed() {
  const GameObject* pressed = GetScene().Selected();
  if (!pressed || !moods::MoodIndex(pressed->Name())) return;
  recentMoodSelection = pressed->Name();
  MoveMoodHighlight(Object().Find(EDITOR), EDITOR_HIGHLIGHT, recentMoodSelection);
  game::PlayClickAudio();
}

// Drops the edit without writing it; the statics keep their values until EditMood overwrites them.
void Stats::MoodSelectionClose() { Object().Find(EDITOR).SetActive(false); }

void Stats::MoodConfirmButton() {
  State& state = game::SavedGame();
  platform::Log& log = GetServices().log;
  GameObject& editor = Object().Find(EDITOR);
  const std::string note = editor.Find(EDITOR_NOTE).Get<platform::InputField>().Text();
  // A day that already has a record is changed in place, so editing it again adds no second entry.
  if (MoodItem* record = moods::FindRecord(state.moodHistory, recentMoodDateTouched)) {
    log.Write("mooditem already exists, replacing mood and notes...");
    record->mood = recentMoodSelection;
    record->note = note;
  } else {
    log.Write("mooditem doesn't exist, add new mooditem");
    MoodItem added;
    added.mood = recentMoodSelection;
    added.date = recentMoodDateTouched;
    added.note = note;
    state.moodHistory.push_back(std::move(added));
  }
  // Set before the save and the redraw, so that the flag is stored with the edit and the tip
  // disappears at once.
  state.moodTipAcknowledged = true;
  game::Save("Saving mood edit selection: " + recentMoodSelection);
  editor.SetActive(false);
  // The habit table does not depend on moods, so redrawing the calendar is enough.
  UpdateMoodStats();
  game::PlayClickAudio();
}

// --- A day cell ---------------------------------------------------------------------------

void MoodInteractable::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<MoodInteractable>("MoodInteractable");
  registry.Register("MoodInteractable.Edit", &MoodInteractable::Edit);
}

void MoodInteractable::Edit() {
  Stats* panel = Object().GetComponentInParent<Stats>();
  // The cell works only beneath a Stats object; anywhere else is a mistake in the screen's layout,
  // reported with the cell's path.
  if (!panel) throw std::logic_error("a mood cell outside the statistics panel: " + Object().Path());
  panel->EditMood(date);
}

}  // namespace tidewell

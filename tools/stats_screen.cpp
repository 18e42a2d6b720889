// The statistics panel "Stats" in stats.json and its parts under stats/: the
// habit view with its row template, the mood calendar with its six weeks of
// day cells and top moods, and the calendar's mood editor.
#include <array>
#include <string>

#include "habits/moods.h"
#include "habits/stats_rules.h"
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

constexpr float ROW_WIDTH = 984.7376f;
constexpr float ROW_HEIGHT = 133.3404f;
// The bar's size is shared by its plate, its text and the height of its fill, so they stay matched
// when it changes.
constexpr float BAR_WIDTH = 175.4f;
constexpr float BAR_HEIGHT = 48.43f;
constexpr float CALENDAR_COLUMN = 130;
constexpr float WEEK_TOP = 300;
constexpr float WEEK_STEP = 118;

// Taking off three columns puts column 3 at 0, so seven columns are centred: column 0 lies at -390
// and column 6 at 390. Headers, day numbers and mood cells all use it, which keeps them in line.
float CalendarX(int column) { return CALENDAR_COLUMN * static_cast<float>(column) - 3 * CALENDAR_COLUMN; }

// Paths are written from the folder of the including file: stats.json names
// "stats/habit_stats.json", while that file, itself under stats/, names just "stat_item.json".
Json Include(std::string_view file) { return Json{{"include", file}}; }

// One hidden picture per mood, for a cell that shows one of them.
Json MoodFaces(float size) {
  Json faces = Json::array();
  // The mood's name serves as both the object's name and the sprite's file name, so a new entry in
  // MOODS needs a picture of that name under moods/. All faces share one place, so showing two at
  // once would lay them over each other.
  for (std::string_view mood : moods::MOODS) {
    Json face = Object(mood);
    face["active"] = false;
    face["rect"] = Rect(0, 0, size, size);
    face["image"] = Json{{"sprite", "moods/" + std::string(mood)}};
    faces.push_back(std::move(face));
  }
  return faces;
}

// Works only on an object that has a "text" member, as Label makes; Label writes no "align" for
// centred text, so this adds it.
Json TextAlignedLeft(Json label) {
  label["text"]["align"] = "left";
  return label;
}

// --- The habit view ------------------------------------------------------------------------

constexpr float NAME_X = -215;
// The column positions are used by the row template and by the headings in HabitStats. Both count
// from a centre at x 0, so a column moves together with its heading.
constexpr float BAR_X = 120;
constexpr float MONTHLY_X = 300;
constexpr float LIFETIME_X = 420;

Json StatItemPrefab() {
  Json crowns = Object("crowns");
  crowns["rect"] = Rect(-445, 0, 80, 80);
  crowns["children"] = Json::array();
  // The crowns lie on top of each other and all start hidden. The place, counted from 0, is both
  // the object's name and the end of the sprite's name, such as "stats/crown0".
  for (int place = 0; place < stats::CROWNS; ++place) {
    Json crown = Object(std::to_string(place));
    crown["active"] = false;
    crown["rect"] = Rect(0, 0, 80, 80);
    crown["image"] = Json{{"sprite", "stats/crown" + std::to_string(place)}};
    crowns["children"].push_back(std::move(crown));
  }
  Json fill = Object("fill");
  // Starts with no width, which matches the text "0%" beside it; the height is already the bar's.
  fill["rect"] = Rect(0, 0, 0, BAR_HEIGHT);
  fill["image"] = Shape("FF6069", 24);
  // Near the bar's right end: 175.4 / 2 - 10 = 77.7 from its centre, and 26 up.
  Json sparkles = Label("sparkles", Rect(BAR_WIDTH / 2 - 10, 26, 40, 40), "✦", {.size = 36, .color = "FFC107"});
  sparkles["active"] = false;
  Json bar = Object("monthlygoalpercbar");
  bar["rect"] = Rect(BAR_X, 0, BAR_WIDTH, BAR_HEIGHT);
  bar["image"] = Shape("EFE4DA", 24);
  bar["children"] = Json::array({std::move(fill), Label("text", Rect(0, 0, BAR_WIDTH, BAR_HEIGHT), "0%",
                                                        {.size = 28, .bold = true}),
                                 std::move(sparkles)});
  Json row = Object("StatItemPrefab");
  // Hidden because it is a template; HabitStats includes it beside the scrolling area, not inside
  // "container".
  row["active"] = false;
  row["rect"] = Rect(0, 0, ROW_WIDTH, ROW_HEIGHT - 10);
  row["image"] = Shape(palette::FIELD, 30);
  row["children"] = Json::array(
      {std::move(crowns), TextAlignedLeft(Label("habitname", Rect(NAME_X, 0, 330, 90), "", {.size = 36, .bold = true})),
       std::move(bar), Label("monthlycompletions", Rect(MONTHLY_X, 0, 110, 90), "0", {.size = 38, .bold = true}),
       Label("lifetimecompletions", Rect(LIFETIME_X, 0, 110, 90), "0", {.size = 38, .bold = true})});
  return row;
}

Json HabitStats() {
  Json container = Object("container");
  // No height yet, since the container has no rows in the file.
  container["rect"] = Rect(0, 0, ROW_WIDTH, 0);
  Json scrollable = Object("scrollable");
  scrollable["rect"] = Rect(0, -60, 1000, 900);
  // Has to match the name of the container object above.
  scrollable["scrollView"] = Json{{"content", "container"}};
  scrollable["children"] = Json::array({std::move(container)});
  Json view = Object("HabitStats");
  view["rect"] = Rect(0, -140, 1000, 1040);
  view["children"] =
      Json::array({TextAlignedLeft(Label("habitname", Rect(NAME_X, 455, 330, 60), "Habit", {.size = 30})),
                   Label("monthgoalpercentage", Rect(BAR_X, 455, 200, 60), "Goal", {.size = 30}),
                   Label("monthlycompletions", Rect(MONTHLY_X, 455, 130, 60), "Month", {.size = 30}),
                   Label("lifetimecompletions", Rect(LIFETIME_X, 455, 130, 60), "Total", {.size = 30}),
                   std::move(scrollable), Include("stat_item.json")});
  return view;
}

// --- The mood calendar -------------------------------------------------------------------------

Json WeekHeader(std::string_view name, const std::array<const char*, stats::DAYS_PER_WEEK>& days) {
  // The children are named by column, "0" to "6", not by day, so the same name means Sunday in one
  // header and Monday in the other.
  Json children = Json::array();
  for (int c = 0; c < stats::DAYS_PER_WEEK; ++c)
    children.push_back(Label(std::to_string(c), Rect(CalendarX(c), 0, 120, 50), days[c], {.size = 30, .bold = true}));
  // Each inner pair begins with a string, so the JSON library reads this list as an object and not
  // as an array.
  return {{"name", name}, {"rect", Rect(0, WEEK_TOP + 85, 1000, 50)}, {"children", children}};
}

// Builds one week: first the seven texts for the day numbers, named "0" to "6", then the seven
// cells, named "moods0" to "moods6". The number is the column, so a text and its cell match by it.
// Row 0 lies at 300 and row 5 at 300 - 590 = -290.
Json Week(int row) {
  Json children = Json::array();
  for (int c = 0; c < stats::DAYS_PER_WEEK; ++c)
    children.push_back(Label(std::to_string(c), Rect(CalendarX(c), 42, 120, 34), "", {.size = 26}));
  for (int c = 0; c < stats::DAYS_PER_WEEK; ++c) {
    Json cell = Object("moods" + std::to_string(c));
    cell["rect"] = Rect(CalendarX(c), -12, 100, 76);
    cell["button"] = Json{{"onClick", Json::array({"MoodInteractable.Edit"})}};
    cell["behaviours"] = Json::array({"MoodInteractable"});
    // A face of 72 fits inside the cell's height of 76.
    cell["children"] = MoodFaces(72);
    children.push_back(std::move(cell));
  }
  return {{"name", "Week" + std::to_string(row)},
          {"rect", Rect(0, WEEK_TOP - WEEK_STEP * static_cast<float>(row), 1000, WEEK_STEP)},
          {"children", children}};
}

Json MoodCalendar() {
  // Both headers have the same place, y 385, so one of them has to be hidden while the other
  // shows.
  Json children = Json::array({Include("sun_to_sat.json"), Include("mon_to_sun.json")});
  for (int row = 0; row < stats::CALENDAR_ROWS; ++row) children.push_back(Week(row));
  children.push_back(Label("TopMoodsCaption", Rect(-330, -440, 300, 60), "Top moods", {.size = 34, .bold = true}));
  // Counted from 1 for the names, TopMoods1 onwards, but placed from n - 1: the first lies at -80,
  // the second at 60, the third, if there is one, at 200.
  for (int n = 1; n <= stats::TOP_MOODS; ++n) {
    Json top = Object("TopMoods" + std::to_string(n));
    top["rect"] = Rect(-80.0f + 140.0f * static_cast<float>(n - 1), -440, 100, 100);
    top["children"] = MoodFaces(100);
    children.push_back(std::move(top));
  }
  children.push_back(
      Label("MoodCalendarTip", Rect(0, -350, 900, 60), "Tap a day to set or change its mood", {.size = 32}));
  return {{"name", "MoodCalendar"}, {"rect", Rect(0, -140, 1000, 1040)}, {"children", children}};
}

// --- The panel -------------------------------------------------------------------------------

Json Tab(std::string_view button, std::string_view marker, float x, std::string_view caption,
         std::string_view handler) {
  // The underline is an object of its own beside the button, not its child, so it can be shown or
  // hidden without touching the button. Its top edge at 400 lies 5 below the button's.
  Json underline = Object(marker);
  underline["rect"] = Rect(x, 395, 260, 10);
  underline["image"] = Shape(palette::BUTTON, 5);
  return Json::array({Button(button, Rect(x, 450, 300, 90), caption, handler, {.color = palette::BUTTON_SOFT}),
                      std::move(underline)});
}

Json StatsPanel() {
  // Both arrows run the same handler and differ only in the argument, "prev" or "next".
  auto monthArrow = [](std::string_view name, float x, std::string_view glyph, std::string_view action) {
    return Button(name, Rect(x, 555, 100, 80), glyph, Binding("Stats.ChangeDate", action),
                  {.color = palette::BUTTON_SOFT, .captionSize = 56});
  };
  Json children = Json::array({Label("Title", Rect(0, 645, 800, 90), "Statistics", {.size = 60, .bold = true}),
                               monthArrow("PrevMonth", -420, "‹", "prev"),
                               Label("date", Rect(0, 555, 620, 80), "", {.size = 46, .bold = true}),
                               monthArrow("NextMonth", 420, "›", "next")});
  // Tab returns an array of two objects; they are pushed one by one, because pushing the array
  // whole would nest a list inside the children.
  for (Json& part : Tab("habitViewButton", "HabitTab", -170, "Habits", "Stats.HabitViewButton"))
    children.push_back(std::move(part));
  for (Json& part : Tab("moodViewButton", "MoodTab", 170, "Moods", "Stats.MoodViewButton"))
    children.push_back(std::move(part));
  children.push_back(Include("stats/habit_stats.json"));
  children.push_back(Include("stats/mood_calendar.json"));
  children.push_back(Include("stats/mood_selection.json"));
  Json panel = Popup("Stats", {.width = 1000, .height = 1440, .onBackgroundTap = "Main.ToggleMenuItem"},
                     std::move(children));
  panel["behaviours"] = Json::array({"Stats"});
  return panel;
}

}  // namespace

// These file names have to match the Include calls above; a part renamed here alone would leave
// its include pointing at nothing.
GeneratedFiles StatsScreen() {
  return {{"stats.json", StatsPanel()},
          {"stats/habit_stats.json", HabitStats()},
          {"stats/stat_item.json", StatItemPrefab()},
          {"stats/mood_calendar.json", MoodCalendar()},
          {"stats/sun_to_sat.json", WeekHeader("SunToSat", {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})},
          {"stats/mon_to_sun.json", WeekHeader("MonToSun", {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})},
          {"stats/mood_selection.json", MoodPanel({.name = "MoodSelection",
                                                   .title = "How did you feel?",
                                                   .pressedHandler = "Stats.MoodPressed",
                                                   .confirmHandler = "Stats.MoodConfirmButton",
                                                   .closeHandler = "Stats.MoodSelectionClose"})}};
}

}  // namespace tidewell::panels

// The habit tracker's screen data: the panel in habit_tracker.json and its
// parts under habit_tracker/: the weekday headers, dates, mood cells, the
// habit row with its seven days, the two habit forms, the suggestions and the
// tracker's small popups.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "habits/moods.h"
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// Builds the habit tracker as JSON trees in memory and pairs each with the name of its file. One
// function makes each part, HabitTrackerScreen gathers them, and the panel pulls its parts in by
// include path, so a path there and the name in the returned list have to change together. Rects
// are offsets from the parent's centre with y pointing up, and children are listed back to front.
// Everything with one column per day takes its x from ColumnX, which keeps headers, dates, moods
// and checks in line. Handlers are plain strings, so the compiler does not notice a misspelt one.
constexpr int DAYS = 7;

// Column c of the week sits at the x of today's highlight for that column.
float ColumnX(int column) { return 145.0f * static_cast<float>(column) - 435.0f; }

// The Sunday-first and the Monday-first header get the same rect, so they lie on top of each other
// and are alternatives. Children are named by column, not by weekday: "0" is Sun in one header and
// Mon in the other.
Json WeekHeader(std::string_view name, const std::array<const char*, DAYS>& days) {
  Json children = Json::array();
  // Column 0 lands at x -435, column 3 at 0 and column 6 at 435. With a pitch of 145, labels 130
  // wide leave 15 units between them, and the outer ones end at -500 and 500, exactly the edges of
  // the 1000 wide strip.
  for (int c = 0; c < DAYS; ++c)
    children.push_back(Label(std::to_string(c), Rect(ColumnX(c), 0, 130, 50), days[c], {.size = 32, .bold = true}));
  return {{"name", name}, {"rect", Rect(0, 365, 1000, 50)}, {"children", children}};
}

// The highlight is taller than its own strip on purpose. The strip's centre is at y 305, so the
// highlight spans 180 to 390 in the panel, from below the moods (200 to 270) up to the top of the
// header (340 to 390). Moving one of the three strips means resizing it.
Json Dates() {
  Json children = Json::array();
  // Drawn first, behind the header, dates and moods of today's column.
  children.push_back({{"name", "CurrentDayHighlight"},
                      {"active", false},
                      {"rect", Rect(0, -20, 130, 210)},
                      {"image", {{"color", "FFD9B866"}, {"radius", 30}}}});
  // The highlight stands before these in the array, so a date is found by its name "0" to "6" and
  // not by its index among the children.
  for (int c = 0; c < DAYS; ++c)
    children.push_back(Label(std::to_string(c), Rect(ColumnX(c), 0, 130, 60), "", {.size = 40}));
  return {{"name", "Dates"}, {"rect", Rect(0, 305, 1000, 60)}, {"children", children}};
}

// Each cell holds a face for every mood, all inactive and on the same spot, so showing a mood
// means activating one face and hiding the one before it.
Json Moods() {
  Json cells = Json::array();
  for (int c = 0; c < DAYS; ++c) {
    Json faces = Json::array();
    // The mood's name serves both as the child's name and as the sprite's path, so a mood added to
    // moods::MOODS appears in all seven cells and needs a sprite of that name under moods/.
    for (std::string_view mood : moods::MOODS)
      faces.push_back({{"name", mood},
                       {"active", false},
                       {"rect", Rect(0, 0, 60, 60)},
                       {"image", {{"sprite", "moods/" + std::string(mood)}}}});
    // The button sits on the cell and not on the faces, so a day without a mood can be tapped as
    // well. All seven cells bind the same handler without an argument, so the binding itself does
    // not tell which day was tapped.
    cells.push_back({{"name", std::to_string(c)},
                     {"rect", Rect(ColumnX(c), 0, 90, 70)},
                     {"button", {{"onClick", Json::array({"HabitTracker.MoodEditRedirect"})}}},
                     {"children", faces}});
  }
  return {{"name", "Moods"}, {"rect", Rect(0, 235, 1000, 70)}, {"children", cells}};
}

// Each day is a pair of children on the same spot, such as "3dot" and "3check". They alternate in
// the array, so the dot of column c is child 2c and its check is child 2c + 1.
Json Checklist() {
  Json children = Json::array();
  for (int c = 0; c < DAYS; ++c) {
    const std::string column = std::to_string(c);
    // The tap is bound to the dot, with the column 0 to 6 as its argument; the check has no button
    // of its own. The radius of 42 is half of 84, which makes the square a circle.
    children.push_back({{"name", column + "dot"},
                        {"rect", Rect(ColumnX(c), 0, 84, 84)},
                        {"image", {{"color", "EADBCF"}, {"radius", 42}}},
                        {"button", {{"onClick", Json::array({Binding("HabitItemPrefab.HabitCompleteClick", c)})}}}});
    // Listed after its dot, so once active it covers the dot completely. The tick is a child of
    // the green circle and appears and disappears with it.
    children.push_back(
        {{"name", column + "check"},
         {"active", false},
         {"rect", Rect(ColumnX(c), 0, 84, 84)},
         {"image", {{"color", "7FD89A"}, {"radius", 42}}},
         {"motion", Pop()},
         {"children", Json::array({Label("Mark", Rect(0, 0, 84, 84), "✓", {.size = 50, .bold = true})})}});
  }
  return {{"name", "Checklist"}, {"rect", Rect(0, -45, 1000, 100)}, {"children", children}};
}

// The upper line of the row holds, from left to right, the name (x -430 to 90), the best streak
// (170 to 310) and the goal (334 to 446). The checklist takes the lower part, y -95 to 5. A wider
// name would run into the streak.
Json HabitRow() {
  // The fill starts with width 0 to match "0/1", and its full width would be the bar's 112.346. It
  // is listed before the text so that the numbers stay readable on top of it.
  Json goal = {
      {"name", "GoalProgress"},
      {"rect", Rect(390, 50, 112.346f, 48.43f)},
      {"image", {{"color", "EFE4DA"}, {"radius", 24}}},
      {"children",
       Json::array(
           {{{"name", "fill"}, {"rect", Rect(0, 0, 0, 48.43f)}, {"image", {{"color", "FF6069"}, {"radius", 24}}}},
            Label("text", Rect(0, 0, 112.346f, 48.43f), "0/1", {.size = 28, .bold = true}),
            {{"name", "sparkles"},
             {"active", false},
             {"rect", Rect(70, 26, 40, 40)},
             {"text", {{"text", "✦"}, {"color", "FFC107"}, {"size", 36}}}}})}};
  // The word "best" is a label of its own, so writing a new number into "text" leaves the caption
  // alone.
  Json streak = {{"name", "BestStreak"},
                 {"rect", Rect(240, 50, 140, 48)},
                 {"image", {{"color", palette::BUTTON_SOFT}, {"radius", 24}}},
                 {"children", Json::array({Label("text", Rect(18, 0, 90, 48), "0", {.size = 30, .bold = true}),
                                           Label("Caption", Rect(-38, 0, 60, 48), "best", {.size = 20})})}};
  // The name starts empty and is changed after Label has built it: aligned left, then given a
  // button, which makes the whole 520 by 70 area tappable and not just the letters.
  Json name = Label("HabitName", Rect(-170, 50, 520, 70), "", {.size = 40, .bold = true});
  name["text"]["align"] = "left";
  name["button"] = {{"onClick", Json::array({"HabitItemPrefab.HabitNameMoreOptions"})}};
  // The row starts inactive because it is a template, not a habit. Its highlight comes first so
  // that it lies behind the checks, and it shares their centre at y -45.
  return {
      {"name", "HabitItemPrefab"},
      {"active", false},
      {"rect", Rect(0, 0, 1000, 190)},
      {"image", {{"color", "FFFFFF"}, {"radius", 30}}},
      {"behaviours", Json::array({"HabitItemPrefab"})},
      {"children",
       Json::array(
           {{{"name", "CurrentDayHighlight"},
             {"active", false},
             {"rect", Rect(0, -45, 130, 110)},
             {"image", {{"color", "FFD9B866"}, {"radius", 30}}}},
            {{"name", "Priority"}, {"rect", Rect(-465, 50, 20, 60)}, {"image", {{"color", "C8C8C8"}, {"radius", 10}}}},
            name,
            streak,
            goal,
            Checklist()})}};
}

// The three toggles sit at x -250, 0 and 250 and are 230 wide, which leaves 20 units between them.
// They share one handler without an argument, so their names are what tells them apart.
Json PriorityToggles() {
  // Each pair holds the object's name, then the caption the user sees; a caption can be reworded
  // without touching the name. The extra braces belong to the array inside std::array, and the
  // list does not compile without them.
  constexpr std::array<std::pair<const char*, const char*>, 3> PRIORITIES{
      {{"high", "High"}, {"medium", "Medium"}, {"low", "Low"}}};
  Json toggles = Json::array();
  for (int i = 0; i < 3; ++i)
    toggles.push_back(Toggle(PRIORITIES[i].first, Rect(-250.0f + 250.0f * static_cast<float>(i), 0, 230, 90),
                             PRIORITIES[i].second, Rect(-40, 0, 150, 90), "HabitTracker.SelectPriority"));
  return {{"name", "PriorityToggleGroup"}, {"rect", Rect(0, -110, 760, 90)}, {"children", toggles}};
}

// Fixes x, width and height, so the fields of a form differ in their row, placeholder and limit
// but line up with each other.
Json FormField(std::string_view name, float y, std::string_view placeholder, int limit) {
  return InputField(name, Rect(0, y, 760, 100), placeholder, limit);
}

// The add and the details panel read the same fields under the same names.
Json HabitForm(std::string_view name, std::string_view title, Json buttons) {
  // The fields are 100 high and 120 apart. The message line, empty until there is something to
  // report, ends at y -245, so the buttons a caller passes in have to stay below that and above
  // the card's edge at -500.
  Json children =
      Json::array({Label("Title", Rect(0, 400, 760, 90), title, {.size = 56, .bold = true}),
                   FormField("InputFieldHabitName", 280, "Habit name", 40),
                   FormField("InputFieldHabitDescription", 160, "Description (optional)", 120),
                   FormField("InputFieldGoal", 40, "Days per week, 1 to 7", 2),
                   Label("Priority", Rect(0, -38, 760, 40), "Priority", {.size = 28, .bold = true}), PriorityToggles(),
                   Label("Message", Rect(0, -210, 760, 70), "", {.size = 32, .color = palette::ERROR_TEXT})});
  // Appended one by one, because pushing the array itself would add a single child that is a list.
  // The parameter is a copy, so moving its elements out does not disturb the caller.
  for (Json& button : buttons) children.push_back(std::move(button));
  return Popup(name, {.width = 900, .height = 1000}, std::move(children));
}

// A button whose caption is its own text, for the captions written by their path.
Json TextButton(std::string_view name, const Json& rect, std::string_view caption, std::string_view handler,
                std::string_view color) {
  // Starting from a label puts the text on the button object itself. Button keeps its caption in a
  // child instead, so code that writes a caption by path needs to know which of the two made it.
  Json button = Label(name, rect, caption, {.bold = true});
  button["image"] = Shape(color, 30);
  button["button"] = Json{{"onClick", Json::array({handler})}};
  return button;
}

// At (380, 430) on the 900 by 1000 form the button reaches x 425 and y 475, which leaves 25 units
// to the right and upper edges. A form of another size needs another position.
Json CloseButton(float x, float y, std::string_view handler) {
  return Button("CloseButton", Rect(x, y, 90, 90), "×", handler, {.color = palette::BUTTON_SOFT});
}

// The reminder toggle is given no handler, unlike the priority toggles. Its caption rect is almost
// as wide as the toggle, 400 of 420.
Json AddHabit() {
  return HabitForm(
      "AddHabit", "New habit",
      Json::array({Toggle("NotificationEnabledToggle", Rect(0, -430, 420, 80), "Set a reminder", Rect(0, 0, 400, 80)),
                   Button("Button", Rect(0, -320, 420, 100), "Add habit", "HabitTracker.ConfirmHabitNew"),
                   CloseButton(380, 430, "HabitTracker.ToggleAddHabit")}));
}

// "Delete" here merely opens the confirmation; the handler that deletes is bound to the button in
// ConfirmDeleteHabit. The four buttons fill the space below the message in two rows, at y -320 and
// -435, apart from the close button in the corner.
Json ExistingHabitDetails() {
  return HabitForm(
      "ExistingHabitDetails", "Edit habit",
      Json::array({Button("Button", Rect(-160, -320, 300, 100), "Save", "HabitTracker.UpdateEditedHabit"),
                   TextButton("Delete", Rect(160, -320, 300, 100), "Delete", "HabitTracker.ToggleConfirmDeleteHabit",
                              palette::BUTTON_DANGER),
                   CloseButton(380, 430, "HabitTracker.ToggleExistingHabitDetails"),
                   Button("ReminderButton", Rect(0, -435, 420, 90), "Reminder", "HabitTracker.ToggleNotificationEdit",
                          {.color = palette::BUTTON_SOFT})}));
}

// The ideas go down in steps of 80 from y 260, so the eighth is at 260 - 7 * 80 = -300 and ends at
// -335. The close button begins at -340, so a ninth idea needs a taller card or a smaller step.
Json HabitSuggestions() {
  // The size is written out: a ninth text does not compile until it is raised, but removing a text
  // without lowering it leaves a null pointer as the last caption.
  constexpr std::array<const char*, 8> IDEAS{"Drink a glass of water", "Walk for 20 minutes",   "Read 10 pages",
                                             "Stretch in the morning", "Tidy one corner",       "Call a friend",
                                             "No screens after 22:00", "Write three thank-yous"};
  Json children = Json::array({Label("Title", Rect(0, 370, 760, 90), "Habit ideas", {.size = 56, .bold = true})});
  for (std::size_t i = 0; i < IDEAS.size(); ++i)
    children.push_back(Label(std::to_string(i), Rect(0, 260.0f - 80.0f * static_cast<float>(i), 760, 70), IDEAS[i]));
  children.push_back(Button("CloseButton", Rect(0, -390, 360, 100), "Close", "HabitTracker.ToggleHabitSuggestions"));
  return Popup("HabitSuggestions", {.width = 900, .height = 900}, std::move(children));
}

// The card of the delete confirmation covers the details panel it was opened
// from, so only its own "Delete" shows.
Json ConfirmDeleteHabit() {
  // The card is larger than the form's 900 by 1000 by 20 units on each side and 30 above and
  // below. If HabitForm grows, this has to grow with it. "Keep" calls the same toggle that opened
  // the card.
  return Popup("ConfirmDeleteHabit", {.width = 940, .height = 1060},
               Json::array({Label("Title", Rect(0, 170, 740, 100), "Delete this habit?", {.size = 52, .bold = true}),
                            Label("Desc", Rect(0, 40, 740, 140),
                                  "Its whole history is lost. This cannot be undone.", {.size = 38}),
                            Button("Button", Rect(-170, -120, 300, 100), "Delete",
                                   "HabitTracker.DeleteHabitConfirm", {.color = palette::BUTTON_DANGER}),
                            Button("CancelButton", Rect(170, -120, 300, 100), "Keep",
                                   "HabitTracker.ToggleConfirmDeleteHabit", {.color = palette::BUTTON_SOFT})}));
}

// "Done!" over a small reminder that a completion stays.
Json CompleteButton() {
  Json button = Button("Button", Rect(-170, -215, 300, 100), "Done!", "HabitTracker.HabitComplete");
  // The first child is the caption that Button made. It moves up by 14 and shrinks to a height of
  // 60 to make room for the small note at y -28. This depends on Button putting its caption first.
  button["children"][0]["rect"] = Rect(0, 14, 300, 60);
  button["children"].push_back(Label("TextCannotUndo", Rect(0, -28, 290, 34), "This cannot be undone", {.size = 22}));
  return button;
}

Json ConfirmHabitCompleted() {
  // The text says "the day shown above", so this label has to stay below "Desc", which starts
  // empty and is the place for that day.
  Json warning =
      Label("MidnightWarning", Rect(0, -70, 740, 90), "It is past midnight: this ticks off the day shown above.",
            {.size = 30, .color = palette::ERROR_TEXT});
  // Inactive by default, so the popup opens without the warning unless code turns it on.
  warning["active"] = false;
  return Popup("ConfirmHabitCompleted", {.width = 820, .height = 620},
               Json::array({Label("Title", Rect(0, 220, 740, 90), "Complete this habit?", {.size = 52, .bold = true}),
                            Label("Desc", Rect(0, 70, 740, 190), "", {.size = 42}), std::move(warning),
                            CompleteButton(),
                            Button("CancelButton", Rect(170, -215, 300, 100), "Cancel",
                                   "HabitTracker.ToggleConfirmHabitCompleted", {.color = palette::BUTTON_SOFT})}));
}

// The content is 1268.994 high and the view 1060, so there is something to scroll from the start.
// The rows from ReorderRow are 940 wide and leave 14 units on each side of the 968.
Json ReorderList() {
  Json content = Object("Content");
  content["rect"] = Rect(0, 0, 968, 1268.994f);
  Json scrollable = Object("Scrollable");
  scrollable["rect"] = Rect(0, -40, 968, 1060);
  // "content" refers to the child by its name, so renaming the object means changing this string
  // too.
  scrollable["scrollView"] = Json{{"content", "Content"}};
  scrollable["children"] = Json::array({std::move(content)});
  return Popup(
      "ReorderList", {.width = 1000, .height = 1300},
      Json::array({Label("Title", Rect(0, 575, 800, 90), "Drag to reorder", {.size = 56, .bold = true}),
                   std::move(scrollable),
                   Button("CloseButton", Rect(0, -600, 360, 90), "Done", "HabitTracker.ToggleReorderListPopup")}));
}

// There is no close button: the two buttons are the two answers. Sunday passes 0 to the handler
// and Monday 1, and the day's name is both the object's name and the caption, so rewording a
// caption renames the object.
Json AskWeekPreference() {
  auto day = [](std::string_view name, float x, int preference) {
    return Button(name, Rect(x, -30, 340, 110), name, Binding("HabitTracker.AskWeekPrefsSelected", preference));
  };
  return Popup(
      "AskWeekPreference", {.width = 900, .height = 520},
      Json::array({Label("Title", Rect(0, 140, 820, 120), "First day of the week", {.size = 52, .bold = true}),
                   day("Sunday", -200, 0), day("Monday", 200, 1),
                   Label("Warning", Rect(0, -200, 820, 60), "You can change this in the settings.", {.size = 30})}));
}

// The behaviour is attached to the handle and not to the row, although it has the row's name. Code
// looking for it on the row itself finds nothing there.
Json ReorderRow() {
  Json name = Label("HabitName", Rect(-40, 0, 800, 90), "", {.size = 40});
  name["text"]["align"] = "left";
  Json handle = Object("Handle");
  handle["rect"] = Rect(420, 0, 90, 90);
  handle["image"] = Shape(palette::BUTTON_SOFT, 24);
  handle["behaviours"] = Json::array({"ReorderListItemPrefab"});
  handle["children"] = Json::array({Label("Icon", Rect(0, 0, 90, 90), "≡", {.size = 56, .bold = true})});
  Json row = Object("ReorderListItemPrefab");
  row["active"] = false;
  row["rect"] = Rect(0, 0, 940, 90);
  row["image"] = Shape(palette::FIELD, 24);
  row["children"] = Json::array({std::move(name), std::move(handle)});
  return row;
}

// Leaves a reference in place of the part. The path is relative to the output directory, spelled
// just as in HabitTrackerScreen.
Json Include(std::string_view file) { return Json{{"include", file}}; }

// The panel itself; its parts above live in files of their own under habit_tracker/.
Json HabitTracker() {
  // The content starts with height 0 because the panel is written without any rows.
  Json content = Object("Content");
  content["rect"] = Rect(0, 0, 1125, 0);
  Json rows = Object("Scrollable");
  // The list spans y -485 to 145, between the mood strip, which ends at 200, and the bottom
  // buttons, which begin at -515.
  rows["rect"] = Rect(0, -170, 1000, 630);
  rows["scrollView"] = Json{{"content", "Content"}};
  rows["children"] = Json::array({std::move(content)});
  auto weekArrow = [](std::string_view name, float x, std::string_view glyph, std::string_view handler) {
    return Button(name, Rect(x, 435, 100, 80), glyph, handler, {.color = palette::BUTTON_SOFT, .captionSize = 56});
  };
  // The order of the children matters. The dates come before the headers and the moods, so that
  // today's highlight, which is part of the dates, lies behind all three strips. The popups come
  // last, so that they cover the list and the buttons.
  Json tracker =
      Popup("HabitTracker", {.width = 1000, .height = 1300, .onBackgroundTap = "Main.ToggleMenuItem"},
            Json::array({Label("Title", Rect(0, 575, 800, 100), "Habits", {.size = 64, .bold = true}),
                         Label("PartOfTheDay", Rect(0, 505, 600, 50), "", {.size = 34}),
                         weekArrow("PrevWeek", -420, "‹", "HabitTracker.PrevWeek"),
                         Label("Month", Rect(0, 435, 620, 80), "", {.size = 46, .bold = true}),
                         weekArrow("NextWeek", 420, "›", "HabitTracker.NextWeek"),
                         Include("habit_tracker/dates.json"),
                         Include("habit_tracker/sun_to_sat.json"),
                         Include("habit_tracker/mon_to_sun.json"),
                         Include("habit_tracker/moods.json"),
                         std::move(rows),
                         Button("AddHabitButton", Rect(-320, -565, 300, 100), "+ Habit", "HabitTracker.ToggleAddHabit"),
                         Button("ReorderButton", Rect(0, -565, 300, 100), "Reorder",
                                "HabitTracker.ToggleReorderListPopup", {.color = palette::BUTTON_SOFT}),
                         Button("SuggestionsButton", Rect(320, -565, 300, 100), "Ideas",
                                "HabitTracker.ToggleHabitSuggestions", {.color = palette::BUTTON_SOFT}),
                         Include("habit_tracker/habit_row.json"),
                         ReorderRow(),
                         Include("habit_tracker/add_habit.json"),
                         Include("habit_tracker/existing_habit_details.json"),
                         Include("habit_tracker/notification_new.json"),
                         Include("habit_tracker/notification_edit.json"),
                         Include("habit_tracker/confirm_delete_habit.json"),
                         Include("habit_tracker/confirm_habit_completed.json"),
                         Include("habit_tracker/reorder_list.json"),
                         Include("habit_tracker/habit_suggestions.json"),
                         Include("habit_tracker/ask_week_preference.json")}));
  tracker["behaviours"] = Json::array({"HabitTracker"});
  return tracker;
}

}  // namespace

// Each call builds all the trees anew and keeps no state. A new part needs an entry here and an
// Include in HabitTracker; with the entry alone, the file is written but the panel does not refer
// to it.
GeneratedFiles HabitTrackerScreen() {
  return {{"habit_tracker.json", HabitTracker()},
          {"habit_tracker/sun_to_sat.json", WeekHeader("SunToSat", {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})},
          {"habit_tracker/mon_to_sun.json", WeekHeader("MonToSun", {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})},
          {"habit_tracker/dates.json", Dates()},
          {"habit_tracker/moods.json", Moods()},
          {"habit_tracker/habit_row.json", HabitRow()},
          {"habit_tracker/add_habit.json", AddHabit()},
          {"habit_tracker/existing_habit_details.json", ExistingHabitDetails()},
          {"habit_tracker/habit_suggestions.json", HabitSuggestions()},
          {"habit_tracker/confirm_delete_habit.json", ConfirmDeleteHabit()},
          {"habit_tracker/confirm_habit_completed.json", ConfirmHabitCompleted()},
          {"habit_tracker/reorder_list.json", ReorderList()},
          {"habit_tracker/ask_week_preference.json", AskWeekPreference()}};
}

}  // namespace tidewell::panels

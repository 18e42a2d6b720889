// Writes the repeated parts of the habit tracker's screen data (weekday
// headers, dates, mood cells, the habit row with its seven days, the two habit
// forms, the suggestions) into assets/scene/habit_tracker/.
//
//   habit_tracker_screen OUT_DIR          writes the files
//   habit_tracker_screen --check OUT_DIR  fails when a committed file differs
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "generated_files.h"

namespace {

using tidewell::screen_json::Json;
using tidewell::screen_json::Rect;

constexpr int DAYS = 7;
constexpr std::string_view BROWN = tidewell::screen_json::TEXT_COLOR;
constexpr const char* CREAM = "FFF8EE";

// Column c of the week sits at the x of today's highlight for that column.
float ColumnX(int column) { return 145.0f * static_cast<float>(column) - 435.0f; }


Json Label(std::string name, const Json& rect, std::string text, float size, bool bold = false) {
  Json label = {{"name", std::move(name)},
                {"rect", rect},
                {"text", {{"text", std::move(text)}, {"color", BROWN}, {"size", size}}}};
  if (bold) label["text"]["bold"] = true;
  return label;
}

Json Button(std::string name, const Json& rect, std::string color, Json onClick, std::string caption) {
  const float w = rect["w"];
  const float h = rect["h"];
  return {{"name", std::move(name)},
          {"rect", rect},
          {"image", {{"color", std::move(color)}, {"radius", 30}}},
          {"button", {{"onClick", std::move(onClick)}}},
          {"children", Json::array({Label("Text", Rect(0, 0, w, h), std::move(caption), 38, true)})}};
}

Json Binding(const std::string& handler, int argument) { return {{"handler", handler}, {"arg", argument}}; }

Json WeekHeader(std::string name, const std::array<const char*, DAYS>& days) {
  Json children = Json::array();
  for (int c = 0; c < DAYS; ++c) children.push_back(Label(std::to_string(c), Rect(ColumnX(c), 0, 130, 50), days[c], 32, true));
  return {{"name", std::move(name)}, {"rect", Rect(0, 365, 1000, 50)}, {"children", children}};
}

Json Dates() {
  Json children = Json::array();
  // Drawn first, behind the header, dates and moods of today's column.
  children.push_back({{"name", "CurrentDayHighlight"},
                      {"active", false},
                      {"rect", Rect(0, -20, 130, 210)},
                      {"image", {{"color", "FFD9B866"}, {"radius", 30}}}});
  for (int c = 0; c < DAYS; ++c) children.push_back(Label(std::to_string(c), Rect(ColumnX(c), 0, 130, 60), "", 40));
  return {{"name", "Dates"}, {"rect", Rect(0, 305, 1000, 60)}, {"children", children}};
}

// The fifteen moods, each drawn as a face of its own colour.
constexpr std::array<const char*, 15> MOODS{"best",   "good",    "okay",  "bad",     "awful",
                                            "cool",   "crying",  "love",  "sleepy",  "worried",
                                            "angry",  "nervous", "dizzy", "annoyed", "sick"};

Json Moods() {
  Json cells = Json::array();
  for (int c = 0; c < DAYS; ++c) {
    Json faces = Json::array();
    for (const char* mood : MOODS)
      faces.push_back({{"name", mood},
                       {"active", false},
                       {"rect", Rect(0, 0, 60, 60)},
                       {"image", {{"sprite", std::string("moods/") + mood}}}});
    cells.push_back({{"name", std::to_string(c)},
                     {"rect", Rect(ColumnX(c), 0, 90, 70)},
                     {"button", {{"onClick", Json::array({"HabitTracker.MoodEditRedirect"})}}},
                     {"children", faces}});
  }
  return {{"name", "Moods"}, {"rect", Rect(0, 235, 1000, 70)}, {"children", cells}};
}

Json Checklist() {
  Json children = Json::array();
  for (int c = 0; c < DAYS; ++c) {
    const std::string column = std::to_string(c);
    children.push_back({{"name", column + "dot"},
                        {"rect", Rect(ColumnX(c), 0, 84, 84)},
                        {"image", {{"color", "EADBCF"}, {"radius", 42}}},
                        {"button", {{"onClick", Json::array({Binding("HabitItemPrefab.HabitCompleteClick", c)})}}}});
    children.push_back({{"name", column + "check"},
                        {"active", false},
                        {"rect", Rect(ColumnX(c), 0, 84, 84)},
                        {"image", {{"color", "7FD89A"}, {"radius", 42}}},
                        {"children", Json::array({Label("Mark", Rect(0, 0, 84, 84), "✓", 50, true)})}});
  }
  return {{"name", "Checklist"}, {"rect", Rect(0, -45, 1000, 100)}, {"children", children}};
}

Json HabitRow() {
  Json goal = {{"name", "GoalProgress"},
               {"rect", Rect(390, 50, 112.346f, 48.43f)},
               {"image", {{"color", "EFE4DA"}, {"radius", 24}}},
               {"children",
                Json::array({{{"name", "fill"},
                              {"rect", Rect(0, 0, 0, 48.43f)},
                              {"image", {{"color", "FF6069"}, {"radius", 24}}}},
                             Label("text", Rect(0, 0, 112.346f, 48.43f), "0/1", 28, true),
                             {{"name", "sparkles"}, {"active", false}, {"rect", Rect(70, 26, 40, 40)},
                              {"text", {{"text", "✦"}, {"color", "FFC107"}, {"size", 36}}}}})}};
  Json streak = {{"name", "BestStreak"},
                 {"rect", Rect(240, 50, 140, 48)},
                 {"image", {{"color", "FFE2C4"}, {"radius", 24}}},
                 {"children", Json::array({Label("text", Rect(18, 0, 90, 48), "0", 30, true),
                                           Label("Caption", Rect(-38, 0, 60, 48), "best", 20)})}};
  Json name = Label("HabitName", Rect(-170, 50, 520, 70), "", 40, true);
  name["text"]["align"] = "left";
  name["button"] = {{"onClick", Json::array({"HabitItemPrefab.HabitNameMoreOptions"})}};
  return {{"name", "HabitItemPrefab"},
          {"active", false},
          {"rect", Rect(0, 0, 1000, 190)},
          {"image", {{"color", "FFFFFF"}, {"radius", 30}}},
          {"behaviours", Json::array({"HabitItemPrefab"})},
          {"children",
           Json::array({{{"name", "CurrentDayHighlight"},
                         {"active", false},
                         {"rect", Rect(0, -45, 130, 110)},
                         {"image", {{"color", "FFD9B866"}, {"radius", 30}}}},
                        {{"name", "Priority"},
                         {"rect", Rect(-465, 50, 20, 60)},
                         {"image", {{"color", "C8C8C8"}, {"radius", 10}}}},
                        name, streak, goal, Checklist()})}};
}

Json InputField(std::string name, float y, std::string placeholder, int limit) {
  return {{"name", std::move(name)},
          {"rect", Rect(0, y, 760, 100)},
          {"image", {{"color", "FFFFFF"}, {"radius", 24}}},
          {"inputField", {{"placeholder", std::move(placeholder)}, {"characterLimit", limit}}},
          {"children", Json::array({Label("Text", Rect(0, 0, 720, 100), "", 40)})}};
}

Json PriorityToggles() {
  constexpr std::array<std::pair<const char*, const char*>, 3> PRIORITIES{
      {{"high", "High"}, {"medium", "Medium"}, {"low", "Low"}}};
  Json toggles = Json::array();
  for (int i = 0; i < 3; ++i)
    toggles.push_back({{"name", PRIORITIES[i].first},
                       {"rect", Rect(-250.0f + 250.0f * static_cast<float>(i), 0, 230, 90)},
                       {"image", {{"color", "FFE2C4"}, {"radius", 30}}},
                       {"toggle", {{"isOn", false}, {"onValueChanged", Json::array({"HabitTracker.SelectPriority"})}}},
                       {"children", Json::array({Label("Label", Rect(-40, 0, 150, 90), PRIORITIES[i].second, 32, true)})}});
  return {{"name", "PriorityToggleGroup"}, {"rect", Rect(0, -110, 760, 90)}, {"children", toggles}};
}

// The add and the details panel read the same fields under the same names.
Json HabitForm(std::string name, std::string title, Json buttons) {
  Json children = Json::array({Label("Title", Rect(0, 400, 760, 90), std::move(title), 56, true),
                               InputField("InputFieldHabitName", 280, "Habit name", 40),
                               InputField("InputFieldHabitDescription", 160, "Description (optional)", 120),
                               InputField("InputFieldGoal", 40, "Days per week, 1 to 7", 2),
                               PriorityToggles()});
  Json message = Label("Message", Rect(0, -210, 760, 70), "", 32);
  message["text"]["color"] = "D0454C";
  children.push_back(message);
  for (Json& button : buttons) children.push_back(std::move(button));
  return {{"name", std::move(name)},
          {"active", false},
          {"rect", Rect(0, 0, 900, 1000)},
          {"image", {{"color", CREAM}, {"radius", 40}}},
          {"children", children}};
}

// Asks for a reminder panel before the new habit is stored.
Json ReminderToggle() {
  return {{"name", "NotificationEnabledToggle"},
          {"rect", Rect(0, -430, 420, 80)},
          {"image", {{"color", "FFE2C4"}, {"radius", 30}}},
          {"toggle", {{"isOn", false}}},
          {"children", Json::array({Label("Label", Rect(0, 0, 400, 80), "Set a reminder", 32, true)})}};
}

Json AddHabit() {
  return HabitForm("AddHabit", "New habit",
                   Json::array({ReminderToggle(),
                                Button("ConfirmButton", Rect(0, -320, 420, 100), "FFB38A",
                                       Json::array({"HabitTracker.ConfirmHabitNew"}), "Add habit"),
                                Button("CloseButton", Rect(380, 430, 90, 90), "FFE2C4",
                                       Json::array({"HabitTracker.ToggleAddHabit"}), "×")}));
}

Json ExistingHabitDetails() {
  return HabitForm("ExistingHabitDetails", "Edit habit",
                   Json::array({Button("UpdateButton", Rect(-160, -320, 300, 100), "FFB38A",
                                       Json::array({"HabitTracker.UpdateEditedHabit"}), "Save"),
                                Button("DeleteButton", Rect(160, -320, 300, 100), "F4A6A6",
                                       Json::array({"HabitTracker.ToggleConfirmDeleteHabit"}), "Delete"),
                                Button("CloseButton", Rect(380, 430, 90, 90), "FFE2C4",
                                       Json::array({"HabitTracker.ToggleExistingHabitDetails"}), "×"),
                                Button("ReminderButton", Rect(0, -435, 420, 90), "FFE2C4",
                                       Json::array({"HabitTracker.ToggleNotificationEdit"}), "Reminder")}));
}

Json HabitSuggestions() {
  constexpr std::array<const char*, 8> IDEAS{"Drink a glass of water", "Walk for 20 minutes", "Read 10 pages",
                                             "Stretch in the morning",  "Tidy one corner",    "Call a friend",
                                             "No screens after 22:00",  "Write three thank-yous"};
  Json children = Json::array({Label("Title", Rect(0, 370, 760, 90), "Habit ideas", 56, true)});
  for (std::size_t i = 0; i < IDEAS.size(); ++i)
    children.push_back(Label(std::to_string(i), Rect(0, 260.0f - 80.0f * static_cast<float>(i), 760, 70), IDEAS[i], 38));
  children.push_back(Button("CloseButton", Rect(0, -390, 360, 100), "FFB38A",
                            Json::array({"HabitTracker.ToggleHabitSuggestions"}), "Close"));
  return {{"name", "HabitSuggestions"},
          {"active", false},
          {"rect", Rect(0, 0, 900, 900)},
          {"image", {{"color", CREAM}, {"radius", 40}}},
          {"children", children}};
}

std::vector<tidewell::screen_json::GeneratedFile> Files() {
  return {{"sun_to_sat.json", WeekHeader("SunToSat", {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})},
          {"mon_to_sun.json", WeekHeader("MonToSun", {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})},
          {"dates.json", Dates()},
          {"moods.json", Moods()},
          {"habit_row.json", HabitRow()},
          {"add_habit.json", AddHabit()},
          {"existing_habit_details.json", ExistingHabitDetails()},
          {"habit_suggestions.json", HabitSuggestions()}};
}

}  // namespace

int main(int argc, char** argv) {
  return tidewell::screen_json::WriteOrCheck("habit_tracker_screen", argc, argv, Files());
}

// The habit tracker's two reminder panels, "NotificationNew" (for a habit
// being added) and "NotificationEdit" (for an existing habit), which share
// their fields: the message, seven day toggles and the time.
#include <array>
#include <string>
#include <string_view>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// The day toggles by weekday code, and their captions by English day name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> DAYS{
    {{"sun", "Sun"}, {"mon", "Mon"}, {"tue", "Tue"}, {"wed", "Wed"}, {"thu", "Thu"}, {"fri", "Fri"}, {"sat", "Sat"}}};

// The captions stand in "label" above the toggles in "selection", column by column.
Json DaysOfWeek() {
  Json toggles = Json::array();
  Json captions = Json::array();
  for (std::size_t i = 0; i < DAYS.size(); ++i) {
    const float x = -330.0f + 110.0f * static_cast<float>(i);
    toggles.push_back(Toggle(DAYS[i].first, Rect(x, -20, 90, 56), "", Rect(0, 0, 0, 0)));
    captions.push_back(Label(DAYS[i].second, Rect(x, 0, 106, 50), DAYS[i].second, {.size = 30, .bold = true}));
  }
  return {{"name", "DaysOfWeek"},
          {"rect", Rect(0, 110, 780, 150)},
          {"children", Json::array({Label("Caption", Rect(0, 85, 780, 50), "On these days", {.size = 32}),
                                    {{"name", "label"}, {"rect", Rect(0, 30, 780, 50)}, {"children", captions}},
                                    {{"name", "selection"}, {"rect", Rect(0, -25, 780, 90)}, {"children", toggles}}})}};
}

Json AmPmArrow(std::string_view name, float y, std::string_view glyph, std::string_view handler) {
  Json arrow = Button(name, Rect(0, y, 90, 50), glyph, handler, {.color = palette::FIELD, .captionSize = 30});
  arrow["image"]["radius"] = 20;
  return arrow;
}

}  // namespace

Json TimeSelection(std::string_view ampmHandler, std::string_view is24HourHandler) {
  Json ampm = Label("AMPM", Rect(160, 0, 120, 100), "AM", {.size = 44, .bold = true});
  ampm["children"] = Json::array({AmPmArrow("Up", 85, "▲", ampmHandler), AmPmArrow("Down", -85, "▼", ampmHandler)});
  return {{"name", "TimeSelection"},
          {"rect", Rect(0, -80, 780, 200)},
          {"children", Json::array({InputField("HoursInputField", Rect(-250, 0, 150, 100), "hh", 2),
                                    Label("Colon", Rect(-150, 0, 40, 100), ":", {.size = 48, .bold = true}),
                                    InputField("MinutesInputField", Rect(-50, 0, 150, 100), "mm", 2), std::move(ampm),
                                    Toggle("24HrToggle", Rect(345, 0, 90, 56), "", Rect(0, 0, 0, 0),
                                           is24HourHandler),
                                    Label("24HrLabel", Rect(345, 60, 170, 50), "24-hour",
                                          {.size = 30, .bold = true})})}};
}

namespace {

struct PanelLook {
  std::string_view name;
  std::string_view file;
  std::string_view title;
  std::string_view suffix;  // of the AM/PM and 24-hour handlers: "Draft" or "Edit"
  std::string_view toggleHandler;
  std::string_view confirmHandler;
  std::string_view confirmCaption;
  bool onOffToggle;  // the edit panel can switch the reminder off
};

Json Panel(const PanelLook& look) {
  Json children =
      Json::array({Label("Title", Rect(0, 420, 760, 90), look.title, {.size = 56, .bold = true}),
                   InputField("CustomMsgInputField", Rect(0, 290, 780, 100), "Reminder message", 80), DaysOfWeek(),
                   TimeSelection("HabitTracker.ToggleAMPM" + std::string(look.suffix),
                                 "HabitTracker.Toggle24HrToggle" + std::string(look.suffix)),
                   Label("Message", Rect(0, -300, 780, 60), "", {.size = 32, .color = palette::ERROR_TEXT}),
                   Button("Confirm", Rect(0, -390, 420, 100), look.confirmCaption, look.confirmHandler),
                   Button("CloseButton", Rect(390, 420, 90, 90), "×", look.toggleHandler,
                          {.color = palette::BUTTON_SOFT, .captionSize = 44})});
  if (look.onOffToggle)
    children.push_back(Toggle("NotificationToggle", Rect(120, -235, 90, 56), "Reminder on", Rect(-200, 0, 260, 56)));
  // Short enough that its bottom edge clears the tracker's "+ Habit", "Reorder" and "Ideas" behind it.
  return Popup(look.name, {.width = 900, .height = 980}, std::move(children));
}

constexpr std::array<PanelLook, 2> PANELS{{
    {"NotificationNew", "habit_tracker/notification_new.json", "Reminder", "Draft",
     "HabitTracker.ToggleNotificationNew", "HabitTracker.ConfirmNotificationNew", "Add habit", false},
    {"NotificationEdit", "habit_tracker/notification_edit.json", "Edit reminder", "Edit",
     "HabitTracker.ToggleNotificationEdit", "HabitTracker.ConfirmNotificationEdit", "Save", true},
}};

}  // namespace

GeneratedFiles ReminderPanelsScreen() {
  GeneratedFiles files;
  for (const PanelLook& look : PANELS) files.push_back({std::string(look.file), Panel(look)});
  return files;
}

}  // namespace tidewell::panels

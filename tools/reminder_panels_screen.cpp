// Generates the habit tracker's two reminder panels, "NotificationNew" (for
// a habit being added) and "NotificationEdit" (for an existing habit), which
// share their fields: the message, seven day toggles and the time.
//
//   reminder_panels_screen DIR          writes the files into DIR
//   reminder_panels_screen --check DIR  exits 1 when a file in DIR differs
#include <array>
#include <string>
#include <string_view>

#include "generated_files.h"

namespace {

using tidewell::screen_json::Json;
using tidewell::screen_json::Rect;

using tidewell::screen_json::TEXT_COLOR;
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> DAYS{
    {{"sun", "S"}, {"mon", "M"}, {"tue", "T"}, {"wed", "W"}, {"thu", "T"}, {"fri", "F"}, {"sat", "S"}}};


Json Label(std::string_view name, const Json& rect, std::string_view text, float size, bool bold = false) {
  return {{"name", name}, {"rect", rect}, {"text", {{"text", text}, {"color", TEXT_COLOR}, {"size", size}, {"bold", bold}}}};
}

Json Button(std::string_view name, const Json& rect, std::string_view color, std::string_view handler,
            std::string_view caption, float size = 38) {
  return {{"name", name},
          {"rect", rect},
          {"image", {{"color", color}, {"radius", 30}}},
          {"button", {{"onClick", Json::array({handler})}}},
          {"children", Json::array({Label("Text", Rect(0, 0, rect["w"], rect["h"]), caption, size, true)})}};
}

Json InputField(std::string_view name, const Json& rect, std::string_view placeholder, int limit) {
  return {{"name", name},
          {"rect", rect},
          {"image", {{"color", "FFFFFF"}, {"radius", 24}}},
          {"inputField", {{"placeholder", placeholder}, {"characterLimit", limit}}},
          {"children", Json::array({Label("Text", Rect(0, 0, rect["w"].get<float>() - 30, rect["h"]), "", 40)})}};
}

// A switch with its caption beside it (`captionAt` from the switch's centre): the switch takes the whole rect.
Json Toggle(std::string_view name, const Json& rect, std::string_view caption, const Json& captionAt,
            Json onValueChanged = Json::array()) {
  Json toggle = {{"isOn", false}};
  if (!onValueChanged.empty()) toggle["onValueChanged"] = std::move(onValueChanged);
  return {{"name", name},
          {"rect", rect},
          {"image", {{"color", "FFE2C4"}, {"radius", 30}}},
          {"toggle", std::move(toggle)},
          {"children", Json::array({Label("Label", captionAt, caption, 32, true)})}};
}

Json DaysOfWeek() {
  Json toggles = Json::array();
  for (std::size_t i = 0; i < DAYS.size(); ++i)
    toggles.push_back(Toggle(DAYS[i].first, Rect(-330.0f + 110.0f * static_cast<float>(i), -20, 90, 56), DAYS[i].second,
                             Rect(0, 55, 90, 50)));
  return {{"name", "DaysOfWeek"},
          {"rect", Rect(0, 110, 780, 150)},
          {"children", Json::array({Label("Caption", Rect(0, 85, 780, 50), "On these days", 32),
                                    {{"name", "selection"}, {"rect", Rect(0, -25, 780, 90)}, {"children", toggles}}})}};
}

Json AmPmArrow(std::string_view name, float y, std::string_view glyph, std::string_view handler) {
  return {{"name", name},
          {"rect", Rect(0, y, 90, 50)},
          {"image", {{"color", "FFFFFF"}, {"radius", 20}}},
          {"button", {{"onClick", Json::array({handler})}}},
          {"children", Json::array({Label("Text", Rect(0, 0, 90, 50), glyph, 30, true)})}};
}

Json TimeSelection(std::string_view suffix) {
  const std::string ampmHandler = "HabitTracker.ToggleAMPM" + std::string(suffix);
  Json ampm = Label("AMPM", Rect(160, 0, 120, 100), "AM", 44, true);
  ampm["children"] = Json::array({AmPmArrow("Up", 85, "▲", ampmHandler), AmPmArrow("Down", -85, "▼", ampmHandler)});
  return {{"name", "TimeSelection"},
          {"rect", Rect(0, -80, 780, 200)},
          {"children",
           Json::array({InputField("HoursInputField", Rect(-250, 0, 150, 100), "hh", 2),
                        Label("Colon", Rect(-150, 0, 40, 100), ":", 48, true),
                        InputField("MinutesInputField", Rect(-50, 0, 150, 100), "mm", 2), std::move(ampm),
                        Toggle("24HrToggle", Rect(345, 0, 90, 56), "24 h", Rect(0, 60, 120, 50),
                               Json::array({"HabitTracker.Toggle24HrToggle" + std::string(suffix)}))})}};
}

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
  Json message = Label("Message", Rect(0, -300, 780, 60), "", 32);
  message["text"]["color"] = "D0454C";
  Json children = Json::array({Label("Title", Rect(0, 420, 760, 90), look.title, 56, true),
                               InputField("CustomMsgInputField", Rect(0, 290, 780, 100), "Reminder message", 80),
                               DaysOfWeek(), TimeSelection(look.suffix), std::move(message),
                               Button("ConfirmButton", Rect(0, -400, 420, 100), "FFB38A", look.confirmHandler,
                                      look.confirmCaption),
                               Button("CloseButton", Rect(390, 450, 90, 90), "FFE2C4", look.toggleHandler, "×", 44)});
  if (look.onOffToggle)
    children.push_back(Toggle("NotificationToggle", Rect(120, -235, 90, 56), "Reminder on", Rect(-200, 0, 260, 56)));
  return {{"name", look.name},
          {"active", false},
          {"rect", Rect(0, 0, 900, 1060)},
          {"image", {{"color", "FFF8EE"}, {"radius", 40}}},
          {"children", std::move(children)}};
}

constexpr std::array<PanelLook, 2> PANELS{{
    {"NotificationNew", "notification_new.json", "Reminder", "Draft", "HabitTracker.ToggleNotificationNew",
     "HabitTracker.ConfirmNotificationNew", "Add habit", false},
    {"NotificationEdit", "notification_edit.json", "Edit reminder", "Edit", "HabitTracker.ToggleNotificationEdit",
     "HabitTracker.ConfirmNotificationEdit", "Save", true},
}};

}  // namespace

int main(int argc, char** argv) {
  std::vector<tidewell::screen_json::GeneratedFile> files;
  for (const auto& look : PANELS) files.push_back({std::string(look.file), Panel(look)});
  return tidewell::screen_json::WriteOrCheck("reminder_panels_screen", argc, argv, files);
}

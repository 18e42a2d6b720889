// The daily check-in panel "DailyCheckin" in daily_checkin.json: the two
// streaks, the last check-in and the award messages, and the check-in
// button; and the reminder editor that the settings panel hosts.
#include "panels.h"

namespace tidewell::panels {

using namespace screen_kit;

namespace {

// Builds one streak column as two labels centred on the same x. The number label takes the plain
// name and starts as "0", while its caption gets the name plus "Caption", so the two can be told
// apart.
Json Streak(std::string_view name, float x, std::string_view caption) {
  return Json::array({Label(std::string(name) + "Caption", Rect(x, 230, 360, 60), caption, {.size = 36}),
                      Label(name, Rect(x, 120, 360, 150), "0", {.size = 110, .bold = true})});
}

Json DailyCheckin() {
  Json children = Json::array({Label("Title", Rect(0, 390, 780, 100), "Daily check-in", {.size = 60, .bold = true})});
  // Streak returns an array, so its labels are moved across one at a time. Pushing the array whole
  // would nest it inside the children instead of making both labels direct children of the panel.
  // At x -200 and 200 with a width of 360, the two columns leave a gap of 40 between them.
  for (Json& part : Streak("currentstreakdays", -200, "Current streak")) children.push_back(std::move(part));
  for (Json& part : Streak("beststreakdays", 200, "Best streak")) children.push_back(std::move(part));
  children.push_back(Label("Message", Rect(0, -70, 780, 190),
                           "Check in every day to grow your streak. Missed a day? It still counts if you are back "
                           "the day after.",
                           {.size = 34}));
  children.push_back(Button("ConfirmCheckinButton", Rect(0, -300, 460, 110), "Check in", "DailyCheckin.ConfirmCheckin"));
  Json panel = Popup("DailyCheckin", {.width = 900, .height = 940, .onBackgroundTap = "Main.ToggleMenuItem"},
                     std::move(children));
  // The handler prefix in "DailyCheckin.ConfirmCheckin" is this behaviour's name, so renaming one
  // means renaming the other.
  panel["behaviours"] = Json::array({"DailyCheckin"});
  return panel;
}

}  // namespace

// Unlike DailyCheckin it lists no behaviours and its buttons call "Settings." handlers, because
// the settings panel runs it. No background tap is given, so leaving without saving goes through
// the "×" button. Message starts empty, in the error colour.
Json DailyCheckinEdit() {
  return Popup(
      "DailyCheckinEdit", {.width = 900, .height = 760},
      Json::array({Label("Title", Rect(0, 290, 760, 90), "Check-in reminder", {.size = 56, .bold = true}),
                   Toggle("NotificationToggle", Rect(120, 170, 90, 56), "Remind me", Rect(-200, 0, 260, 56)),
                   TimeSelection("Settings.ToggleAMPMDailyCheckin", "Settings.Toggle24HourFormatDailyCheckin"),
                   Label("Message", Rect(0, -170, 780, 60), "", {.size = 32, .color = palette::ERROR_TEXT}),
                   Button("ConfirmButton", Rect(0, -280, 420, 100), "Save", "Settings.DailyCheckinReminderEditConfirm"),
                   Button("CloseButton", Rect(390, 320, 90, 90), "×", "Settings.ToggleDailyCheckinEdit",
                          {.color = palette::BUTTON_SOFT, .captionSize = 44})}));
}

GeneratedFiles DailyCheckinScreen() { return {{"daily_checkin.json", DailyCheckin()}}; }

}  // namespace tidewell::panels

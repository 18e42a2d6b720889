/*
 * Lets the player check in once per calendar day and hands out what the streaks earn. Showing the
 * panel judges the saved streak first and then fills in the button, the numbers and the message; a
 * confirm counts the day, saves, and passes on to the menu cue, the awards and the plaque's looks.
 * The methods share no fields: they meet in the record from game::SavedGame(), while the streak
 * rules and award tables come from the checkin functions. So the order of calls counts, as each
 * step reads what the one before it wrote there.
 */
#include "habits/daily_checkin.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/game.h"
#include "habits/daily_checkin_rules.h"
#include "pet/store_catalogue.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tidewell {

using platform::DateTime;
using platform::GameObject;
using platform::ScreenPath;

namespace {

// Each path is built from its parent, so a parent must stay declared above its children.
const ScreenPath PANEL{CANVAS, "DailyCheckin"};
const ScreenPath CONFIRM_BUTTON{PANEL, "ConfirmCheckinButton"};
const ScreenPath CURRENT_STREAK_DAYS{PANEL, "currentstreakdays"};
const ScreenPath BEST_STREAK_DAYS{PANEL, "beststreakdays"};
const ScreenPath MESSAGE{PANEL, "Message"};
const ScreenPath MENU_BUTTON{CANVAS, "Menu/Hamburger/Container/DailyCheckin"};
const ScreenPath PLAQUE_TEMPLATE{CANVAS, "Rooms/DraggablesBucket/perfectattendance"};
// These three paths are looked up from every plaque object, not just the template, so the store's
// picture and the placed copies need children of the same names.
const ScreenPath PLAQUE_METALS{PLAQUE_TEMPLATE, "metals"};
const ScreenPath PLAQUE_DAYS_TEXT{PLAQUE_TEMPLATE, "DaysText"};
const ScreenPath PLAQUE_SPARKLES{PLAQUE_TEMPLATE, "sparkles"};
// Found only where they exist: the store's picture and the copies placed in a room.
constexpr std::string_view STORE_PICTURE = "Store/scrollable/content/perfectattendance/image";
// A plaque placed in a room that is not listed here would keep its old look.
constexpr std::string_view ROOMS[] = {"Bedroom", "Garden", "Kitchen", "LivingRoom"};

platform::Log& Log() { return game::Services().log; }
// Cut to midnight so that days are compared, not hours: 23:50 and 00:10 are twenty minutes apart
// but two different check-in days.
DateTime Today() { return game::Services().clock.Now().Midnight(); }

// Whether today's check-in is still open; an unreadable last day leaves it open.
bool CheckinOpen(const State& state) {
  const auto last = checkin::LastCheckinDay(state.dailyCheckinCheckinDateTime);
  return !last || *last != Today();
}

void SetText(GameObject& panel, const ScreenPath& path, std::string text) {
  panel.Find(path).Get<platform::Text>().text = std::move(text);
}

}  // namespace

void DailyCheckin::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<DailyCheckin>("DailyCheckin");
  registry.Register("DailyCheckin.ConfirmCheckin", &DailyCheckin::ConfirmCheckin);
}

// The reset runs first because the numbers shown two calls later must already be the judged ones.
void DailyCheckin::OnEnable() {
  ResetCurrentStreak();
  UpdateCheckinInteractability();
  UpdateStatsText();
  UpdateLastCheckinTime();
}

// The streak is judged only here, when the panel shows.
void DailyCheckin::ResetCurrentStreak() {
  State& state = game::SavedGame();
  const auto last = checkin::LastCheckinDay(state.dailyCheckinCheckinDateTime);
  if (!last) {
    // A damaged date must not cost a long streak.
    Log().Write("ResetCurrentStreak catched: unreadable last check-in \"" + state.dailyCheckinCheckinDateTime + "\"");
    // CheckinOpen also treats an unreadable day as open, so the next confirm carries this streak
    // on and replaces the damaged text with a new day key.
    return;
  }
  // With a last check-in on Monday, the panel shown on Wednesday still keeps the streak: two days
  // apart means one missed day.
  switch (checkin::CheckStreak(Today(), *last)) {
    case checkin::StreakCheck::YESTERDAY:
      Log().Write("Don't reset current streak, last check-in time was yesterday");
      return;
    case checkin::StreakCheck::FORGIVEN:
      Log().Write("Don't reset current streak, last check-in time was 2 days ago (forgiveness)");
      return;
    case checkin::StreakCheck::TODAY:
      Log().Write("Don't reset current streak, last check-in time was today");
      return;
    case checkin::StreakCheck::RESET:
      // The best streak is left alone, so the plaque keeps its look after a reset.
      state.dailyCheckinCurrentStreak = 0;
      game::Save("Saving daily check-in current streak reset");
      return;
  }
}

void DailyCheckin::UpdateCheckinInteractability() {
  Object().Find(CONFIRM_BUTTON).Get<platform::Button>().interactable = CheckinOpen(game::SavedGame());
}

void DailyCheckin::UpdateStatsText() {
  const State& state = game::SavedGame();
  SetText(Object(), CURRENT_STREAK_DAYS, std::to_string(state.dailyCheckinCurrentStreak));
  SetText(Object(), BEST_STREAK_DAYS, std::to_string(state.dailyCheckinBestStreak));
}

void DailyCheckin::UpdateLastCheckinTime() {
  try {
    const std::string& stored = game::SavedGame().dailyCheckinCheckinDateTime;
    // "0" means there has been no check-in yet; the message keeps the text it has.
    if (stored == "0") return;
    const auto last = checkin::LastCheckinDay(stored);
    // Thrown to reach the log line below; the message on the panel is not touched.
    if (!last) throw std::runtime_error("unreadable last check-in \"" + stored + "\"");
    std::string message = "Last check-in: " + game::Services().culture.FormatShortDate(*last);
    // The hint shows on the forgiven day: a check-in today still continues the streak.
    if (checkin::CheckStreak(Today(), *last) == checkin::StreakCheck::FORGIVEN) message += ". Last day to check-in!";
    SetText(Object(), MESSAGE, std::move(message));
  } catch (const std::exception& failure) {
    Log().Write(std::string("UpdateLastCheckinTime catched: ") + failure.what());
  }
}

void DailyCheckin::ConfirmCheckin() {
  State& state = game::SavedGame();
  // A double click or a button left open since yesterday must not count today twice.
  if (!CheckinOpen(state)) {
    Log().Write("Daily check-in already confirmed today");
    UpdateCheckinInteractability();
    return;
  }
  // From current 4 and best 9 this gives 5 and 9; from 9 and 9 it gives 10 and 10.
  state.dailyCheckinCurrentStreak += 1;
  state.dailyCheckinBestStreak = std::max(state.dailyCheckinBestStreak, state.dailyCheckinCurrentStreak);
  // Storing today's key is what closes the check-in: CheckinOpen compares this day, so the cue
  // below must be updated after it.
  state.dailyCheckinCheckinDateTime = platform::DayKey(Today());
  // The day and the streak are stored before any award is worked out; the awards add saves of
  // their own.
  game::Save("Saving daily check-in confirmed");
  UpdateStatsText();
  Object().Find(CONFIRM_BUTTON).Get<platform::Button>().interactable = false;
  UpdateDailyCheckinMenuIconVisualCue();
  GrantAwardsIfAny();
  UpdateAllPerfectAttendanceItems();
}

// The best streak and the current streak are looked up separately, so one check-in can earn from
// both. The second depends on the current streak alone, so a streak rebuilt after a reset can earn
// its award again.
void DailyCheckin::GrantAwardsIfAny() {
  State& state = game::SavedGame();
  if (const auto message = checkin::BestStreakMessage(state.dailyCheckinBestStreak)) {
    SetText(Object(), MESSAGE, std::string(*message));
    if (state.dailyCheckinBestStreak == checkin::PLAQUE_UNLOCK_STREAK) {
      // The best streak can stay at the unlock value for many check-ins while a new, shorter
      // streak grows, so this branch may run again; the search keeps a second plaque out of the
      // list.
      if (std::ranges::none_of(state.ownedItems, [](const OwnedItem& item) { return item.id == checkin::PLAQUE_ID; })) {
        OwnedItem plaque;
        plaque.id = checkin::PLAQUE_ID;
        plaque.category = "carrots";
        plaque.isDraggable = true;
        state.ownedItems.push_back(std::move(plaque));
      }
      game::Save("Saving perfect attendance plaque");
      Store::ForceRefreshStore();
    }
  }
  if (const auto award = checkin::CurrentStreakAward(state.dailyCheckinCurrentStreak)) {
    // Both amounts are in the record before the display is refreshed, and the save comes last so
    // that one write holds them together.
    state.coins += award->coins;
    game::StartInSlot(game::GainShow::COINS, award->coins);
    state.carrots += award->carrots;
    game::StartInSlot(game::GainShow::CARROTS, award->carrots);
    game::UpdateDisplayInfo();
    game::Save(award->saveMessage);
  }
}

void DailyCheckin::UpdateDailyCheckinMenuIconVisualCue() {
  try {
    const std::string_view cue = CheckinOpen(game::SavedGame()) ? checkin::OPEN_CUE : checkin::DONE_CUE;
    game::Canvas().Find(MENU_BUTTON).Get<platform::Image>().color = game::HexToRgb(cue);
  } catch (const std::exception&) {
    // Only a cue: it may run before anything it needs is there.
  }
}

void DailyCheckin::UpdateAllPerfectAttendanceItems() {
  try {
    GameObject& canvas = game::Canvas();
    UpdatePerfectAttendanceItem(canvas.Find(PLAQUE_TEMPLATE));
    // The store's picture and the room copies may be absent: TryFind then gives null and the
    // object is skipped.
    if (GameObject* picture = canvas.TryFind(STORE_PICTURE)) UpdatePerfectAttendanceItem(*picture);
    for (std::string_view room : ROOMS)
      if (GameObject* placed = canvas.TryFind("Rooms/" + std::string(room) + "/Draggables/" +
                                              std::string(checkin::PLAQUE_ID)))
        UpdatePerfectAttendanceItem(*placed);
  } catch (const std::exception& failure) {
    Log().Write(std::string("UpdateAllPerfectAttendanceItems catched: ") + failure.what());
  }
}

void DailyCheckin::UpdatePerfectAttendanceItem(GameObject& perfectAttendanceObject) {
  // Caught per object, so that one plaque with a missing part does not stop the others from being
  // updated.
  try {
    GameObject& metals = perfectAttendanceObject.Find(PLAQUE_METALS);
    GameObject& sparkles = perfectAttendanceObject.Find(PLAQUE_SPARKLES);
    // Everything is switched off before the look is chosen; otherwise the metal of an earlier look
    // would stay visible beside the new one. A best streak that has no look yet leaves it all off.
    sparkles.SetActive(false);
    for (const auto& metal : metals.Children()) metal->SetActive(false);
    const auto look = checkin::PlaqueLookOf(game::SavedGame().dailyCheckinBestStreak);
    if (!look) return;
    metals.Find(look->metal).SetActive(true);
    perfectAttendanceObject.Find(PLAQUE_DAYS_TEXT).Get<platform::Text>().text = look->daysText;
    sparkles.SetActive(look->sparkles);
  } catch (const std::exception& failure) {
    Log().Write(std::string("UpdatePerfectAttendanceItem catched: ") + failure.what());
  }
}

}  // namespace tidewell

// Health decay by calendar days, the core's own reminders while the app is
// away, and the inactivity bonus: members of Main.
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/health_decay.h"
#include "core/main.h"
#include "core/notification_ids.h"
#include "core/startup.h"
#include "platform/audio_source.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

namespace {

// Exclusive bound: health 30 still gets reminders, 31 does not.
constexpr int LOW_HEALTH_REMINDERS_BELOW = 31;

const platform::ScreenPath CLICK_SOUND{SFX, "Click"};
const platform::ScreenPath HEALTH_DECAY_INFORMATION{CANVAS, "HealthDecayInformation"};
const platform::ScreenPath HEALTH_DECAY_MESSAGE{HEALTH_DECAY_INFORMATION, "msg"};

// Without a name the titles read "Your rabbit is sad" and "Your rabbit misses you".
std::string PetName(const State& state) { return state.bunnyName.empty() ? "Your rabbit" : state.bunnyName; }

// Cancels every stored id that reads, and always leaves the list empty: an id
// that cannot be cancelled now never will be.
void CancelAndForget(std::vector<std::string>& ids, platform::Services& services) {
  for (const std::string& id : ids) CancelStoredNotification(services.notifications, services.log, id);
  // Emptied in memory only; both callers save afterwards, or the next start would load the old ids
  // again.
  ids.clear();
}

// Hides the room items whose level is no longer reached; ownership stays.
std::vector<OwnedItem*> TakeAwayLockedRoomItems(State& state, platform::Log& log) {
  // These point into state.ownedItems itself, so no item may be added or removed until HealthDecay
  // has finished with the list.
  std::vector<OwnedItem*> takenAway;
  for (OwnedItem& item : state.ownedItems) {
    if (!(item.isSingleUnlockable || item.isMultipleUnlockable) || !item.visible) continue;
    const std::optional<int> levelReq = subsystems::CatalogueLevelReq(item.id);
    // Needs the level already lowered by HealthDecay. After a fall from 7 to 5 an item needing 6
    // is hidden, one needing 5 stays, and so does one without a level in the catalogue.
    if (!levelReq || *levelReq <= state.level) continue;
    log.Write("TAKING AWAY: " + item.id);
    item.visible = false;
    takenAway.push_back(&item);
  }
  return takenAway;
}

}  // namespace

void Main::AndroidNotificationsInit() {
  try {
    services_->notifications.RegisterChannel(ReminderChannel());
  } catch (const std::exception& failure) {
    services_->log.Write(std::string("Android notification catched: ") + failure.what());
  }
}

// The new health, level, energy and stamp are saved before the screen is
// touched, so a failing refresh can never make the same days count twice.
void Main::HealthDecay() {
  if (!state) return;
  try {
    // Read once, so the days charged and the new stamp agree even if midnight passes in between.
    const platform::DateTime now = services_->clock.Now();
    const HealthDecayOutcome outcome =
        DecideHealthDecay(*state, now, HEALTH_DECAY_PER_DAY, ZERO_HEALTH_LVL_DECAY_PER_DAY);
    switch (outcome.kind) {
      case HealthDecayOutcome::Kind::NOTHING:
        // The stamp is kept. With the clock set back, days count again only once the date has
        // passed the stored one.
        return;
      case HealthDecayOutcome::Kind::FIRST_STAMP:
        state->healthSavedDateTime = platform::TickStamp(now);
        Save("Saving Health DateTime First Time");
        return;
      case HealthDecayOutcome::Kind::VACATION_RESET:
        // Moving the stamp on drops the days spent away; without it the first resume after
        // vacation mode would charge them all at once.
        state->healthSavedDateTime = platform::TickStamp(now);
        Save("Saving Health Saved Datetime Reset From Vacation Mode");
        return;
      case HealthDecayOutcome::Kind::DECAYED:
        break;
    }
    // Copied before the room steps below, because TakeAwayLockedRoomItems compares the items with
    // state->level.
    state->health = outcome.health;
    state->level = outcome.level;
    state->coins = outcome.coins;
    state->healthSavedDateTime = platform::TickStamp(now);
    std::vector<OwnedItem*> takenAway;
    if (outcome.punished) {
      UpdateCleaningRoomIndex();
      takenAway = TakeAwayLockedRoomItems(*state, services_->log);
    }
    Save("Saving Health Decay and/or Punishment");

    if (outcome.punished) ShowHealthDecayPunishment(outcome, takenAway);
    if (!takenAway.empty()) subsystems::ForceRefreshStore();
    UpdateDisplayInfo();
    subsystems::DisplayOwnedItems();
  } catch (const std::exception& failure) {
    services_->log.Write(std::string("Health Decay Catched: ") + failure.what());
  }
}

// Brings the screen in line with a punished decay. It reads the lowered level and cleaningRoom
// from the saved game, so HealthDecay must have applied the outcome first.
void Main::ShowHealthDecayPunishment(const HealthDecayOutcome& outcome, const std::vector<OwnedItem*>& takenAway) {
  UpdateDirtyItemsShown();
  UpdateClickerUI();
  // With cleaningRoom down to 1, a player looking at room 2 is moved to room 1, while one already
  // in room 1 stays.
  if (state->level < LIVINGROOM_MAXLEVEL && state->cleaningRoom < state->currentRoom) {
    // The shown room is locked again: move out of it without a click.
    platform::AudioSource& click = GetScene().Find(CLICK_SOUND).Get<platform::AudioSource>();
    click.enabled = false;
    ChangeRoom(state->cleaningRoom);
    click.enabled = true;
  }
  UpdateRoomSelection();
  for (const OwnedItem* item : takenAway)
    if (item->isMultipleUnlockable) subsystems::MultipleUnlockableDefaultItemShowHideOptions(*item, "show");
  GameObject& information = Canvas().Find(HEALTH_DECAY_INFORMATION);
  information.SetActive(true);
  information.Find(HEALTH_DECAY_MESSAGE).Get<platform::Text>().text =
      HealthDecayMessage(state->challengeMode, outcome.levelsLost);
}

void Main::ToggleHealthDecayInformation() {
  GameObject& information = Canvas().Find(HEALTH_DECAY_INFORMATION);
  information.SetActive(!information.ActiveSelf());
}

void Main::ClearDisplayedNotifications() {
  try {
    services_->notifications.ClearShown();
  } catch (const std::exception& failure) {
    services_->log.Write(std::string("Clear displayed notifications catched: ") + failure.what());
  }
}

void Main::ClearNotificationsHealth() {
  // An empty list returns early, which spares a log line and a write of the whole record.
  if (!state || state->lowHealthNotificationIds.empty()) return;
  try {
    CancelAndForget(state->lowHealthNotificationIds, *services_);
    services_->log.Write("Unscheduling low health notifications and clearing identifiers data");
    Save("Saving low health notification identifiers");
  } catch (const std::exception&) {
    services_->log.Write("Clear low health notifications catched");
  }
}

void Main::ClearInactiveNotifications() {
  if (!state || state->inactiveNotificationIds.empty()) return;
  try {
    CancelAndForget(state->inactiveNotificationIds, *services_);
    services_->log.Write("Unscheduling inactive notifications and clearing identifiers data");
    Save("Saving inactive notification identifiers");
  } catch (const std::exception&) {
    services_->log.Write("Clear inactive notifications catched");
  }
}

void Main::ScheduleHealthNotifications() {
  if (!state || state->vacationMode || state->health >= LOW_HEALTH_REMINDERS_BELOW) return;
  // Once a day: the resume after this pause cancels them, and later pauses of the same day add none.
  const platform::DateTime now = services_->clock.Now();
  const std::string today = platform::DayKey(now);
  // The day is kept in this object and not in the saved game, so a restart on the same day may
  // schedule again.
  if (lowHealthNotificationsDay_ == today) return;
  // Set before scheduling, so after a failure this run makes no further attempt until the date
  // changes.
  lowHealthNotificationsDay_ = today;
  try {
    const std::string title = PetName(*state) + " is sad";
    // Five reminders: paused at 10:00:00, the first is due at 10:00:03 and the others at that time
    // on the next four days. The three seconds keep the first one ahead of the clock.
    for (int day = 0; day < 5; ++day) {
      const auto id = services_->notifications.Schedule(NOTIFICATION_CHANNEL_ID, title,
                                                        "Complete your habits to increase health!",
                                                        now.AddDays(day).AddSeconds(3));
      // Noted one by one, so if a later call throws, the reminders already scheduled can still be
      // cancelled by id.
      state->lowHealthNotificationIds.push_back(std::to_string(id));
    }
    services_->log.Write("Scheduled low health notifications");
    Save("Saving low health notification identifiers");
  } catch (const std::exception& failure) {
    services_->log.Write(std::string("Schedule low health notifications catched") + failure.what());
  }
}

// Unlike the health reminders, these are not limited to once a day: each full call adds five more
// ids, so ClearInactiveNotifications has to run between two pauses to keep them from piling up.
void Main::ScheduleInactiveNotifications() {
  if (!state) return;
  try {
    const std::string title = PetName(*state) + " misses you";
    const platform::DateTime now = services_->clock.Now();
    // Starts at the two days that InactiveBonusEligibility asks for: after a pause on Monday the
    // reminders run from Wednesday to Sunday.
    for (int day = 2; day <= 6; ++day) {
      const auto id = services_->notifications.Schedule(NOTIFICATION_CHANNEL_ID, title,
                                                        "Complete a habit for 10x carrots & energy!", now.AddDays(day));
      state->inactiveNotificationIds.push_back(std::to_string(id));
    }
    state->lastActiveDateTime = platform::DayKey(now);
    services_->log.Write("Scheduled inactive notifications and updated last active datetime");
    Save("Saving inactive notification identifiers and last active datetime");
  } catch (const std::exception& failure) {
    services_->log.Write(std::string("Schedule inactive notifications catched") + failure.what());
  }
}

void Main::InactiveBonusEligibility() {
  if (!state) return;
  try {
    const platform::DateTime now = services_->clock.Now();
    // Replacing "0" by today gives a difference of 0 days, so a game without a real stamp earns no
    // bonus yet.
    if (state->lastActiveDateTime == "0") state->lastActiveDateTime = platform::DayKey(now);
    const auto ticks = platform::ParseTicks(state->lastActiveDateTime);
    // Text that does not parse and ticks that make no date both end as nullopt; the throw below is
    // then logged and no bonus is given.
    const auto lastActive = ticks ? platform::DateTime::FromTicks(*ticks) : std::nullopt;
    if (!lastActive) throw std::invalid_argument("unreadable lastActiveDateTime");
    // Last active on the 3rd, a return on the 4th is 1 day and earns nothing, while one on the 5th
    // is 2 days and does.
    if (lastActive->DaysUntil(now) >= 2) {
      state->inactiveBonusEligible = true;
      Save("Saving inactiveBonusEligible to true");
    }
  } catch (const std::exception&) {
    services_->log.Write("InactiveBonusEligibility catched");
  }
}

}  // namespace tidewell

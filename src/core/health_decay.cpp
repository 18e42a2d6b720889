/*
 * Works out what the days since the last stamp cost, without touching the saved game:
 * DecideHealthDecay reads the State and returns an outcome for its caller to apply. The stamp, the
 * elapsed days and vacation mode are checked in that order before a loss is computed.
 * HealthDecayMessage words the popup from the levels taken.
 */
#include "core/health_decay.h"

#include <algorithm>
#include <cstdint>

namespace tidewell {
namespace {

constexpr std::int64_t MAX_LEVELS_LOST_PER_DECAY = 5;

}  // namespace

HealthDecayOutcome DecideHealthDecay(const State& state, const platform::DateTime& now, int decayPerDay,
                                     int levelsPerDay) {
  HealthDecayOutcome outcome;
  outcome.health = state.health;
  outcome.level = state.level;
  outcome.coins = state.coins;
  const auto stampTicks = platform::ParseTicks(state.healthSavedDateTime);
  const auto stamp = stampTicks ? platform::DateTime::FromTicks(*stampTicks) : std::nullopt;
  // A stamp of 0 parses, yet starts the count afresh like an unreadable one.
  if (!stamp || *stampTicks == 0) {
    outcome.kind = HealthDecayOutcome::Kind::FIRST_STAMP;
    return outcome;
  }
  // Calendar days, so a resume just after midnight counts the new day.
  const int days = stamp->DaysUntil(now);
  if (days < 1) return outcome;
  if (state.vacationMode) {
    outcome.kind = HealthDecayOutcome::Kind::VACATION_RESET;
    return outcome;
  }
  outcome.kind = HealthDecayOutcome::Kind::DECAYED;
  outcome.days = days;
  const std::int64_t rate = std::max(state.challengeMode ? state.challengeModeHealthDecayPerDay : decayPerDay, 0);
  // At 15 a day, health 80 after 3 days ends at 35; after 6 days 80 - 90 is held at 0. The 64-bit
  // product keeps a long absence from overflowing.
  outcome.health = static_cast<int>(std::max<std::int64_t>(state.health - days * rate, 0));
  if (outcome.health > 0) return outcome;

  outcome.punished = true;
  if (state.challengeMode) {
    outcome.levelsLost = state.level;
    outcome.level = 0;
    outcome.coins = 0;
  } else {
    // At 1 level a day, 7 days owe 7 and are cut to 5; from level 3 only 3 are taken, so the level
    // stays at 0 or above.
    const std::int64_t owed = std::min<std::int64_t>(std::int64_t{days} * std::max(levelsPerDay, 0),
                                                     MAX_LEVELS_LOST_PER_DECAY);
    outcome.levelsLost = static_cast<int>(std::clamp<std::int64_t>(owed, 0, std::max(state.level, 0)));
    outcome.level = state.level - outcome.levelsLost;
  }
  return outcome;
}

std::string HealthDecayMessage(bool challengeMode, int levelsLost) {
  if (challengeMode)
    return "Challenge Mode failed!\n\nYour rabbit's health is at 0%. Your energy and levels have been reset to 0. "
           "Complete your habits to increase your rabbit's health to prevent losing energy & levels. If you don't "
           "want to lose levels, turn on Vacation Mode in Settings.";
  return "Your rabbit's health is at 0%.\nYou lost " + std::to_string(levelsLost) +
         " level(s)!\n\nComplete your habits to increase your rabbit's health to prevent losing levels. If you "
         "don't want to lose levels, turn on Vacation Mode in Settings.";
}

}  // namespace tidewell

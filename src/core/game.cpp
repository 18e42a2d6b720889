/*
 * Forwards the game-wide calls to Main's static members, where the running game's state lives. The
 * caller's source location travels along, so that NoGameRunning can name the game code that made
 * the call instead of this layer. Gain shows take one extra step: their kind is first turned into
 * a slot and an animation of Main.
 */
#include "core/game.h"

#include <fmt/format.h>

#include "core/main.h"

namespace tidewell {

NoGameRunning::NoGameRunning(std::string_view what, const std::source_location& caller)
    : std::logic_error(fmt::format("{} asked for by {} ({}:{}) while no game is running", what,
                                   caller.function_name(), caller.file_name(), caller.line())) {}

// Has no root argument, unlike the paths below, which are searched by name among the active
// objects.
const platform::ScreenPath CANVAS{"Canvas"};
const platform::ScreenPath MAIN_SCRIPT{"MainScript", platform::ScreenPath::Root::ACTIVE_BY_NAME};
const platform::ScreenPath SFX{"SFX", platform::ScreenPath::Root::ACTIVE_BY_NAME};
const platform::ScreenPath MUSIC{"Music", platform::ScreenPath::Root::ACTIVE_BY_NAME};
const platform::ScreenPath HAMBURGER{"Hamburger", platform::ScreenPath::Root::ACTIVE_BY_NAME};

platform::NotificationChannel ReminderChannel() {
  return {std::string(NOTIFICATION_CHANNEL_ID), "andnotcha", "Android notifications", 3};
}

namespace game {

namespace {

// Returns a reference, not a copy, because Main::StartInSlot works on the slot itself to replace
// the running show of that kind.
platform::RoutineHandle& SlotOf(GainShow kind) {
  switch (kind) {
    case GainShow::COINS: return Main::coinAnimationInstance;
    case GainShow::CARROTS: return Main::carrotAnimationInstance;
    case GainShow::HEALTH: return Main::healthAnimationInstance;
    case GainShow::BONUS_COINS: return Main::bonusCoinAnimationInstance;
    case GainShow::COINS_SPENT: return Main::coinsSpentAnimationInstance;
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  throw std::invalid_argument("unknown gain show");
}

// Must pair with SlotOf kind by kind; a mismatch would run one kind's animation in another kind's
// slot, and the two would then stop each other.
platform::Routine (*AnimationOf(GainShow kind))(int) {
  switch (kind) {
    case GainShow::COINS: return &Main::CoinAnimation;
    case GainShow::CARROTS: return &Main::CarrotAnimation;
    case GainShow::HEALTH: return &Main::HealthAnimation;
    case GainShow::BONUS_COINS: return &Main::BonusCoinAnimation;
    case GainShow::COINS_SPENT: return &Main::CoinsSpentAnimation;
  }
  throw std::invalid_argument("unknown gain show");
}

}  // namespace

// Does not throw when nothing is loaded, so code that may run early can ask this before calling
// SavedGame.
bool SavedGameLoaded() { return Main::state != nullptr; }

// The reference is to Main's own state, so changes through it reach the running game at once; they
// are stored only when Save is called.
State& SavedGame(const Caller& caller) {
  if (!Main::state) throw NoGameRunning("the saved game", caller);
  return *Main::state;
}

platform::Services& Services(const Caller& caller) { return Main::Services(caller); }

platform::GameObject& Canvas(const Caller& caller) { return Main::Canvas(caller); }

void Save(std::string_view message, const Caller& caller) { Main::Save(message, caller); }

void UpdateDisplayInfo(const Caller& caller) { Main::UpdateDisplayInfo(caller); }

void PlayClickAudio(const Caller& caller) { Main::PlayClickAudio(caller); }

void PlaySound(const platform::ScreenPath& sound, const Caller& caller) { Main::PlaySound(sound, caller); }

void LogEvent(std::string_view message, const Caller& caller) { Main::LogEvent(message, caller); }

void UpdateBunnyPosition(const Caller& caller) {
  // Called only for its check: Main::UpdateBunnyPosition takes no caller, so a missing game has to
  // be reported here.
  SavedGame(caller);  // the position is the saved game's
  Main::UpdateBunnyPosition();
}

platform::Color HexToRgb(std::string_view hex) { return Main::HexToRgb(hex); }

void StartInSlot(GainShow kind, int amount, const Caller& caller) {
  // Both lookups run before Main is called, so an unknown kind throws without touching a running
  // show.
  Main::StartInSlot(SlotOf(kind), AnimationOf(kind), amount, caller);
}

void StartMoodPrompt(const Caller& caller) { Main::StartMoodPrompt(caller); }

void Quit(const Caller& caller) { Main::Quit(false, caller); }

// Differs from Quit only in the flag passed to Main.
void QuitKeepingStoredGame(const Caller& caller) { Main::Quit(true, caller); }

// Hands back the routine for the caller to start on a component of its choice.
platform::Routine ShowDelayedInterstitialAd() { return Main::ShowDelayedInterstitialAd(); }

}  // namespace game
}  // namespace tidewell

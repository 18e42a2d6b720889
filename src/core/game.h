// How game code outside the core reaches the running game: its saved game,
// services, screen and the core's shared operations. The core component Main
// implements them; this header keeps habits, pet and the later subsystems
// from depending on Main itself.
//
// Every call needs a running game (Main awake on "MainScript", the saved game
// loaded where it says so); without one it throws NoGameRunning naming the
// function that called.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string_view>

#include "core/state.h"
#include "platform/color.h"
#include "platform/routine.h"
#include "platform/screen_path.h"

namespace tidewell::platform {
class GameObject;
struct Services;
}  // namespace tidewell::platform

namespace tidewell {

// Thrown when game code reaches for the running game while none runs.
class NoGameRunning : public std::logic_error {
 public:
  NoGameRunning(std::string_view what, const std::source_location& caller);
};

// Room numbering of currentRoom, cleaningRoom and draggableRoom (Main::Rooms).
enum Rooms { BEDROOM = 0, GARDEN = 1, KITCHEN = 2, LIVINGROOM = 3 };

// The roots that game code looks up: "Canvas", and the objects found by a
// name search over the active ones.
extern const platform::ScreenPath CANVAS;
extern const platform::ScreenPath MAIN_SCRIPT;
extern const platform::ScreenPath SFX;
extern const platform::ScreenPath MUSIC;
extern const platform::ScreenPath HAMBURGER;

// The channel every reminder of the app is sent on.
inline constexpr std::string_view NOTIFICATION_CHANNEL_ID = "andnotcha_id";

namespace game {

using Caller = std::source_location;

// Whether the running app has loaded its saved game yet.
bool SavedGameLoaded();
// The one saved game of the running app (Main::state).
State& SavedGame(const Caller& caller = Caller::current());
// The run's services (Main::Services).
platform::Services& Services(const Caller& caller = Caller::current());
// The screen's root "Canvas" (Main::Canvas).
platform::GameObject& Canvas(const Caller& caller = Caller::current());

// Writes the whole saved game; the message labels the log line (Main::Save).
void Save(std::string_view message, const Caller& caller = Caller::current());
// Rewrites the counters of the menu bar and the store header (Main::UpdateDisplayInfo).
void UpdateDisplayInfo(const Caller& caller = Caller::current());

// The click of a control, and any sound of the screen (one under SFX),
// when sound effects are on (Main::PlayClickAudio, Main::PlaySound).
void PlayClickAudio(const Caller& caller = Caller::current());
void PlaySound(const platform::ScreenPath& sound, const Caller& caller = Caller::current());

// A usage event, its name cut to 40 characters (Main::LogEvent).
void LogEvent(std::string_view message, const Caller& caller = Caller::current());

// Puts the pet at its saved position in the current room (Main::UpdateBunnyPosition).
void UpdateBunnyPosition(const Caller& caller = Caller::current());

// An opaque colour from six hexadecimal digits ("70FF7B"); needs no game (Main::HexToRgb).
platform::Color HexToRgb(std::string_view hex);

// The kinds of gain show, each with its own slot in Main.
enum class GainShow { COINS, CARROTS, HEALTH, BONUS_COINS, COINS_SPENT };
// How long a gain shows; the screen data times its motion by it.
inline constexpr double GAIN_SHOW_SECONDS = 7;
// Shows "+amount" of its kind for 7 s on Main, after stopping the running
// show of that kind; an amount of 0 or less leaves it alone (Main::StartInSlot).
void StartInSlot(GainShow kind, int amount, const Caller& caller = Caller::current());

// Opens the mood prompt a second from now, whatever panel is open (Main::ShowMoodSelection).
void StartMoodPrompt(const Caller& caller = Caller::current());

// Waits 2 s on the component it is started on, then asks for the review
// prompt on Main (Main::ShowDelayedInterstitialAd).
platform::Routine ShowDelayedInterstitialAd();

}  // namespace game
}  // namespace tidewell

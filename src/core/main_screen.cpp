// The main screen's shared services: counters, panels by name, sounds,
// colours, gain animations, the daily-luck reveal and the eye blink.
#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "core/game.h"
#include "core/health_bar.h"
#include "core/main.h"
#include "core/startup.h"
#include "platform/audio_source.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::Routine;
using platform::RoutineHandle;
using platform::ScreenPath;

// Each slot holds the latest run of one gain animation. The handles are static, so every start of
// the same animation goes through the same slot and StartInSlot can stop the previous run.
RoutineHandle Main::coinAnimationInstance;
RoutineHandle Main::carrotAnimationInstance;
RoutineHandle Main::healthAnimationInstance;
RoutineHandle Main::bonusCoinAnimationInstance;
RoutineHandle Main::coinsSpentAnimationInstance;

namespace {

const ScreenPath MENU{CANVAS, "Menu"};
const ScreenPath STORE{CANVAS, "Store"};
const ScreenPath STORE_LEVEL{STORE, "Level/text"};
const ScreenPath STORE_CARROTS{STORE, "Carrots/text"};
const ScreenPath REFERRAL_TEASER{CANVAS, "ReferralRewardsAd"};
const ScreenPath CLOUD{CANVAS, "Cloud"};
const ScreenPath MENU_COINS{MENU, "Coins/text"};
const ScreenPath MENU_LEVEL{MENU, "Level/text"};
const ScreenPath MENU_CARROTS{MENU, "Carrots/text"};
const ScreenPath MENU_NAME{MENU, "Name/Text"};
const ScreenPath HEALTH{MENU, "Health"};
const ScreenPath HEALTH_TEXT{HEALTH, "text"};
const ScreenPath HEALTH_FILL{HEALTH, "fill"};
const ScreenPath HEALTH_FRAME{HEALTH, "health"};
const ScreenPath HEALTH_SPARKLES{HEALTH, "sparkles"};
const ScreenPath HEALTH_VACATION_BADGE{HEALTH, "vacationmode"};
const ScreenPath HEALTH_CHALLENGE_BADGE{HEALTH, "challengemode"};
const ScreenPath HABIT_TRACKER{CANVAS, "HabitTracker"};
const ScreenPath ASK_WEEK_PREFERENCE{HABIT_TRACKER, "AskWeekPreference"};
const ScreenPath HAMBURGER_CONTAINER{HAMBURGER, "Container"};
const ScreenPath CHANGE_ROOM_TUTORIAL{HAMBURGER_CONTAINER, "ChangeRoomTutorial"};
const ScreenPath BUG_ANNOUNCEMENT{CANVAS, "BugAnnouncement"};
const ScreenPath MOOD_SELECTION{CANVAS, "MoodSelection"};
constexpr double MOOD_PROMPT_DELAY_SECONDS = 1;
const ScreenPath CLICK_SOUND{SFX, "Click"};
const ScreenPath TIMER_END_SOUND{SFX, "TimerEnd"};
const ScreenPath COIN_ANIMATION{CANVAS, "CoinAnimation"};
const ScreenPath CARROT_ANIMATION{CANVAS, "CarrotAnimation"};
const ScreenPath HEALTH_ANIMATION{CANVAS, "HealthAnimation"};
const ScreenPath BONUS_COIN_ANIMATION{CANVAS, "BonusCoinAnimation"};
const ScreenPath COINS_SPENT_ANIMATION{CANVAS, "Clicking/Clicker/CoinsSpentAnimation"};
const ScreenPath COIN_ANIMATION_TEXT{COIN_ANIMATION, "group/text"};
const ScreenPath CARROT_ANIMATION_TEXT{CARROT_ANIMATION, "group/text"};
const ScreenPath HEALTH_ANIMATION_TEXT{HEALTH_ANIMATION, "group/text"};
const ScreenPath BONUS_COIN_ANIMATION_TEXT{BONUS_COIN_ANIMATION, "group/text"};
const ScreenPath COINS_SPENT_ANIMATION_TEXT{COINS_SPENT_ANIMATION, "group/text"};
const ScreenPath DAILY_REWARDS{CANVAS, "DailyRewards"};
const ScreenPath LUCK_POPUP{DAILY_REWARDS, "DailyLuckRewardPopup"};
const ScreenPath LUCK_COINS{LUCK_POPUP, "coins"};
const ScreenPath LUCK_COINS_TEXT{LUCK_COINS, "text"};
const ScreenPath LUCK_CARROTS{LUCK_POPUP, "carrots"};
const ScreenPath LUCK_CARROTS_TEXT{LUCK_CARROTS, "text"};
const ScreenPath LUCK_MESSAGE{LUCK_POPUP, "message"};
const ScreenPath LUCK_DOTS{LUCK_POPUP, "DotAnimation"};
const ScreenPath LUCK_BACKDROP{LUCK_POPUP, "darkBg"};
const ScreenPath LUCK_EXTRA_TRY{LUCK_POPUP, "extraTry"};
const ScreenPath LUCK_RARE_SKIN{LUCK_POPUP, "rareSkinPreview"};
const ScreenPath EYES{CANVAS, "Bunny/Eyes"};
const ScreenPath EYES_SLEEP{EYES, "sleep"};
const ScreenPath EYES_BLINK{EYES, "blink"};

platform::Text& TextAt(const GameObject& parent, const platform::ScreenPath& path) {
  return parent.Find(path).Get<platform::Text>();
}

}  // namespace

// --- Counters -----------------------------------------------------------------------------

void Main::UpdateDisplayInfo(const std::source_location& caller) {
  // The returned state is dropped here. The call comes first so that its check runs, with the
  // caller's location, before anything below reads through state.
  LoadedState(caller);
  const platform::Culture& culture = Services(caller).culture;
  GameObject& menu = Canvas(caller).Find(MENU);
  TextAt(menu, MENU_COINS).text = culture.FormatN0(state->coins);
  TextAt(menu, MENU_LEVEL).text = "Lvl " + std::to_string(state->level);
  TextAt(menu, MENU_CARROTS).text = culture.FormatN0(state->carrots);
  // With the name switched off the label is emptied, not left alone, so a name written by an
  // earlier refresh doesn't stay on screen.
  TextAt(menu, MENU_NAME).text = state->bunnyNameToggle ? state->bunnyName : std::string();

  // HealthBarFor alone decides how the bar looks for this health and these two modes; the lines
  // below only copy its answer onto the objects. A change to the bar's rules belongs there.
  const HealthBarLook look = HealthBarFor(state->health, state->vacationMode, state->challengeMode);
  GameObject& health = menu.Find(HEALTH);
  TextAt(health, HEALTH_TEXT).text = look.text;
  GameObject& fill = health.Find(HEALTH_FILL);
  fill.Get<platform::RectTransform>().size = {look.fillWidth, HEALTH_BAR_HEIGHT};
  fill.Get<platform::Image>().color = HexToRgb(look.fillColor);
  health.Find(HEALTH_FRAME).Get<platform::Image>().color = HexToRgb(look.frameColor);
  // Sparkles and badges are set both ways on each refresh, so leaving a mode hides its badge
  // without separate clean-up.
  health.Find(HEALTH_SPARKLES).SetActive(look.sparkles);
  health.Find(HEALTH_VACATION_BADGE).SetActive(look.vacationBadge);
  health.Find(HEALTH_CHALLENGE_BADGE).SetActive(look.challengeBadge);

  // The store panel keeps its own copy of the level and carrots in its header.
  GameObject& store = Canvas().Find(STORE);
  TextAt(store, STORE_LEVEL).text = "Lvl " + std::to_string(state->level);
  TextAt(store, STORE_CARROTS).text = culture.FormatN0(state->carrots);
}

platform::Color Main::HexToRgb(std::string_view hex) {
  // The length is tested before parsing because only opaque colours are accepted: "FFF8EE" goes on
  // to FromHex, while an eight-digit text with alpha such as "3A2A2459" ends in the exception, as
  // does a six-character text that FromHex can't read.
  const auto color = hex.size() == 6 ? platform::Color::FromHex(hex) : std::nullopt;
  if (!color) throw std::invalid_argument("not a colour of six hexadecimal digits: " + std::string(hex));
  return *color;
}

// --- Panels by name -----------------------------------------------------------------------

void Main::ToggleMenuItem() {
  // The panel is found by the name of the selected object, so a button must bear the same name as
  // the canvas panel it toggles. Renaming either one breaks the link.
  GameObject* pressed = GetScene().Selected();
  if (!pressed) return;
  // A panel's backdrop is called "darkBg" whichever panel it belongs to, so its parent supplies
  // the name: pressing the "darkBg" under "RoomSelection" toggles "RoomSelection".
  GameObject* named = pressed->Name() == "darkBg" && pressed->Parent() ? pressed->Parent() : pressed;
  const std::string& name = named->Name();
  GameObject& panel = Canvas().Find(name);
  const bool nowActive = !panel.ActiveSelf();
  panel.SetActive(nowActive);
  if (nowActive) PlayClickAudio();
  // The flag is only read here, so the question comes up at each opening of the tracker for as
  // long as askedWeekPreference stays false.
  if (nowActive && name == "HabitTracker" && !state->askedWeekPreference)
    panel.Find(ASK_WEEK_PREFERENCE).SetActive(true);
  // This doesn't depend on nowActive: the first toggle in either direction records that the name
  // was asked and saves, and later toggles skip the save.
  if (name == "NameYourBunny" && !state->askedBunnyName) {
    state->askedBunnyName = true;
    Save("Saving Bunny Name Asked");
  }
  if (nowActive && name == "RoomSelection") {
    // The tutorial hint sits under the hamburger container and not in this panel, hence the search
    // from the scene.
    GetScene().Find(CHANGE_ROOM_TUTORIAL).SetActive(false);
    UpdateRoomSelection();
  }
}

void Main::ToggleHamburgerMenu() {
  GameObject& container = GetScene().Find(HAMBURGER_CONTAINER);
  container.SetActive(!container.ActiveSelf());
  // Clicks on opening and closing alike, whereas ToggleMenuItem clicks on opening only.
  PlayClickAudio();
}

void Main::ToggleBugAnnouncement() {
  GameObject& popup = Canvas().Find(BUG_ANNOUNCEMENT);
  popup.SetActive(!popup.ActiveSelf());
}

// The pet has just asked how the user feels: the prompt follows after a beat.
Routine Main::ShowMoodSelection() {
  co_await platform::Wait(MOOD_PROMPT_DELAY_SECONDS);
  // The canvas is looked up after the wait, so no reference to it is held while the routine is
  // suspended.
  Canvas().Find(MOOD_SELECTION).SetActive(true);
}

void Main::RedirectToCloud() {
  PlayClickAudio();
  GameObject& canvas = Canvas();
  canvas.Find(REFERRAL_TEASER).SetActive(false);
  canvas.Find(CLOUD).SetActive(true);
}

void Main::ConcludeHabitTimerButton() { subsystems::ConcludeFocusTimer(); }

// --- Sounds -------------------------------------------------------------------------------

void Main::PlaySound(const platform::ScreenPath& sound, const std::source_location& caller) {
  // Sound effects pass through this one test, so callers needn't check the setting. With effects
  // off, the sound object isn't even looked up. Music follows its own toggle in PlayMusic.
  if (!LoadedState(caller).sfxToggle) return;
  Instance(caller).GetScene().Find(sound).Get<platform::AudioSource>().Play();
}

void Main::PlayClickAudio(const std::source_location& caller) { PlaySound(CLICK_SOUND, caller); }

void Main::PlayTimerEndAudio() { PlaySound(TIMER_END_SOUND); }

void Main::PlayMusic() {
  auto& music = GetScene().Find(MUSIC).Get<platform::AudioSource>();
  // Also serves as the off switch: after musicToggle changes, one call brings the source into line
  // either way.
  if (state->musicToggle) {
    music.Play();
  } else {
    music.Stop();
  }
}

// --- Gain animations ----------------------------------------------------------------------

Routine Main::GainAnimation(int amount, const ScreenPath& show, const ScreenPath& showText, std::string text) {
  // A zero or negative amount ends the routine before the object is touched, so nothing flashes up
  // for an empty gain.
  if (amount <= 0) co_return;
  // The coroutine keeps show and showText as references, so both must outlive it; the callers pass
  // constants of this file, which do. The text is taken by value because the callers build it as a
  // temporary.
  GameObject& object = Canvas().Find(show);
  object.SetActive(false);  // a show already on screen starts over
  // Written while the object is inactive, so the previous amount isn't seen when it comes back on.
  object.Find(showText).Get<platform::Text>().text = std::move(text);
  object.SetActive(true);
  co_await platform::Wait(game::GAIN_SHOW_SECONDS);
  object.SetActive(false);
}

// Not a coroutine itself: it builds the text and hands on GainAnimation's routine. Like its
// siblings it takes a single int, which is the signature StartInSlot expects. 25 coins show as
// "+25".
Routine Main::CoinAnimation(int coins) {
  return GainAnimation(coins, COIN_ANIMATION, COIN_ANIMATION_TEXT, fmt::format("+{}", coins));
}

Routine Main::CarrotAnimation(int carrots) {
  return GainAnimation(carrots, CARROT_ANIMATION, CARROT_ANIMATION_TEXT, fmt::format("+{}", carrots));
}

Routine Main::HealthAnimation(int health) {
  return GainAnimation(health, HEALTH_ANIMATION, HEALTH_ANIMATION_TEXT, fmt::format("+{}%", health));
}

Routine Main::BonusCoinAnimation(int coins) {
  return GainAnimation(coins, BONUS_COIN_ANIMATION, BONUS_COIN_ANIMATION_TEXT, fmt::format("+{}", coins));
}

Routine Main::CoinsSpentAnimation(int coins) {
  // The amount spent is passed as a positive number and the minus sign is added here: 30 shows as
  // "-30". A negative argument would stop at GainAnimation's guard and show nothing.
  return GainAnimation(coins, COINS_SPENT_ANIMATION, COINS_SPENT_ANIMATION_TEXT, fmt::format("-{}", coins));
}

void Main::StartMoodPrompt(const std::source_location& caller) { Instance(caller).StartRoutine(ShowMoodSelection()); }

void Main::StartInSlot(RoutineHandle& slot, Routine (*animation)(int), int amount,
                       const std::source_location& caller) {
  Main& main = Instance(caller);
  // Tested before the slot is touched, so an empty gain doesn't cut short an animation that is
  // still running.
  if (amount <= 0) return;
  // The old run must stop first. Otherwise its wait would end during the new show and its final
  // SetActive(false) would hide the object too early.
  slot.Stop();
  slot = main.StartRoutine(animation(amount));
}

// --- Daily-luck reveal --------------------------------------------------------------------

Routine Main::DailyLuckRewardAdAnimation(int coins, int carrots, int health, std::string customPrize) {
  // Runs in three phases: blank the popup, count up the dots, then reveal the prize and start the
  // gain animations. The references taken here are used again after the waits, so these objects
  // must exist for the whole run.
  GameObject& dailyRewards = Canvas().Find(DAILY_REWARDS);
  dailyRewards.SetActive(true);
  GameObject& popup = dailyRewards.Find(LUCK_POPUP);
  GameObject& coinsObject = popup.Find(LUCK_COINS);
  GameObject& carrotsObject = popup.Find(LUCK_CARROTS);
  auto& coinsRect = coinsObject.Get<platform::RectTransform>();
  auto& carrotsRect = carrotsObject.Get<platform::RectTransform>();
  platform::Text& message = TextAt(popup, LUCK_MESSAGE);
  platform::Text& dots = TextAt(popup, LUCK_DOTS);
  auto& close = popup.Find(LUCK_BACKDROP).Get<platform::Button>();

  // An earlier reveal may have left either prize picture on, so both are switched off before the
  // popup shows.
  popup.Find(LUCK_EXTRA_TRY).SetActive(false);
  popup.Find(LUCK_RARE_SKIN).SetActive(false);
  // Restores the places used when there is a message, since a reveal without one moves both rows
  // down by about 66.8 (129.8 to 63, and 28.42 to -38.38).
  coinsRect.localPosition = {-46, 129.8f};
  carrotsRect.localPosition = {-46, 28.42f};
  coinsObject.SetActive(false);
  carrotsObject.SetActive(false);
  TextAt(coinsObject, LUCK_COINS_TEXT).text.clear();
  TextAt(carrotsObject, LUCK_CARROTS_TEXT).text.clear();
  message.text.clear();
  popup.SetActive(true);
  close.interactable = false;  // no closing before the reward is shown
  dots.text.clear();

  co_await platform::Wait(0.3);
  // One dot appears at 0.3 s, two at 0.7 s and three at 1.1 s; the reward follows at 1.5 s.
  for (const char* dotsSoFar : {".", "..", "..."}) {
    dots.text = dotsSoFar;
    co_await platform::Wait(0.4);
  }

  dots.text.clear();
  coinsObject.SetActive(true);
  carrotsObject.SetActive(true);
  // Unlike the gain animations, the popup has no test for zero: a prize without coins reads "+0".
  TextAt(coinsObject, LUCK_COINS_TEXT).text = fmt::format("+{}", coins);
  TextAt(carrotsObject, LUCK_CARROTS_TEXT).text = fmt::format("+{}", carrots);
  // Any text other than these two, the empty one included, counts as no custom prize and takes the
  // last branch.
  if (customPrize == "extraTry") {
    popup.Find(LUCK_EXTRA_TRY).SetActive(true);
    message.text = "You win an extra try!";
  } else if (customPrize == "rareSkin") {
    popup.Find(LUCK_RARE_SKIN).SetActive(true);
    message.text = "You WON the Ultra Rare: Rose Gold Skin! Please check the store.";
  } else {
    // Without a message the amounts sit lower, centred in the popup.
    coinsRect.localPosition = {-46, 63};
    carrotsRect.localPosition = {-46, -38.38005f};
    message.text.clear();
  }
  close.interactable = true;

  // These calls only display the amounts; the counters in state aren't changed here. Health has no
  // row in the popup, so its animation is the only sign of it. The three run side by side, and a
  // zero amount starts nothing.
  StartInSlot(coinAnimationInstance, &Main::CoinAnimation, coins);
  StartInSlot(healthAnimationInstance, &Main::HealthAnimation, health);
  StartInSlot(carrotAnimationInstance, &Main::CarrotAnimation, carrots);
}

// --- Eye blink ----------------------------------------------------------------------------

void Main::StartCoroutineBlink() { StartRoutine(Blink()); }

Routine Main::Blink() {
  GameObject& eyes = Canvas().Find(EYES);
  // All looks go off first, so exactly one is on at each later stage, whatever was showing before.
  for (const auto& look : eyes.Children()) look->SetActive(false);
  const auto& owned = state->ownedItems;
  // The first visible item of the "eyes" category wins if several are visible.
  const auto wornEyes = std::ranges::find_if(
      owned, [](const OwnedItem& item) { return item.bunnyCostumeCategory == "eyes" && item.visible; });
  const bool sleeping =
      std::ranges::any_of(owned, [](const OwnedItem& item) { return item.id == "pose0" && item.visible; });
  // A visible "pose0" overrides worn eyes: the sleep look stays on and there is no blink.
  if (sleeping) {
    eyes.Find(EYES_SLEEP).SetActive(true);
    co_return;
  }
  // The id is copied before the wait because wornEyes points into ownedItems, and a change to that
  // list during the 0.2 s could leave the iterator dangling. The id doubles as the name of the
  // child under Eyes.
  const std::string openLook = wornEyes == owned.end() ? "normal" : wornEyes->id;
  eyes.Find(EYES_BLINK).SetActive(true);
  co_await platform::Wait(0.2);
  eyes.Find(EYES_BLINK).SetActive(false);
  eyes.Find(openLook).SetActive(true);
}

}  // namespace tidewell

// The main screen's shared services: counters, panels by name, sounds,
// colours, gain animations, the daily-luck reveal and the eye blink.
#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "core/health_bar.h"
#include "core/main.h"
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

RoutineHandle Main::coinAnimationInstance;
RoutineHandle Main::carrotAnimationInstance;
RoutineHandle Main::healthAnimationInstance;
RoutineHandle Main::bonusCoinAnimationInstance;
RoutineHandle Main::coinsSpentAnimationInstance;

namespace {

constexpr double GAIN_SHOW_SECONDS = 7;

platform::Text& TextAt(const GameObject& parent, std::string_view path) {
  return parent.Find(path).Get<platform::Text>();
}

}  // namespace

// --- Counters -----------------------------------------------------------------------------

void Main::UpdateDisplayInfo() {
  const platform::Culture& culture = services_->culture;
  GameObject& menu = Canvas().Find("Menu");
  TextAt(menu, "Coins/text").text = culture.FormatN0(state->coins);
  TextAt(menu, "Level/text").text = "Lvl " + std::to_string(state->level);
  TextAt(menu, "Carrots/text").text = culture.FormatN0(state->carrots);
  TextAt(menu, "Name/Text").text = state->bunnyNameToggle ? state->bunnyName : std::string();

  const HealthBarLook look = HealthBarFor(state->health, state->vacationMode, state->challengeMode);
  GameObject& health = menu.Find("Health");
  TextAt(health, "text").text = look.text;
  GameObject& fill = health.Find("fill");
  fill.Get<platform::RectTransform>().size = {look.fillWidth, HEALTH_BAR_HEIGHT};
  fill.Get<platform::Image>().color = HexToRgb(look.fillColor);
  health.Find("health").Get<platform::Image>().color = HexToRgb(look.frameColor);
  health.Find("sparkles").SetActive(look.sparkles);
  health.Find("vacationmode").SetActive(look.vacationBadge);
  health.Find("challengemode").SetActive(look.challengeBadge);

  // The store panel keeps its own copy of the level and carrots in its header.
  GameObject& store = Canvas().Find("Store");
  TextAt(store, "Level/text").text = "Lvl " + std::to_string(state->level);
  TextAt(store, "Carrots/text").text = culture.FormatN0(state->carrots);
}

platform::Color Main::HexToRgb(std::string_view hex) {
  const auto color = hex.size() == 6 ? platform::Color::FromHex(hex) : std::nullopt;
  if (!color) throw std::invalid_argument("not a colour of six hexadecimal digits: " + std::string(hex));
  return *color;
}

// --- Panels by name -----------------------------------------------------------------------

void Main::ToggleMenuItem() {
  GameObject* pressed = GetScene().Selected();
  if (!pressed) return;
  GameObject* named = pressed->Name() == "darkBg" && pressed->Parent() ? pressed->Parent() : pressed;
  const std::string& name = named->Name();
  GameObject& panel = Canvas().Find(name);
  const bool nowActive = !panel.ActiveSelf();
  panel.SetActive(nowActive);
  if (nowActive) PlayClickAudio();
  if (nowActive && name == "HabitTracker" && !state->askedWeekPreference)
    panel.Find("AskWeekPreference").SetActive(true);
  if (name == "NameYourBunny" && !state->askedBunnyName) {
    state->askedBunnyName = true;
    Save("Saving Bunny Name Asked");
  }
  if (nowActive && name == "RoomSelection") {
    GetScene().FindActiveByName("Hamburger").Find("Container/ChangeRoomTutorial").SetActive(false);
    UpdateRoomSelection();
  }
}

void Main::ToggleHamburgerMenu() {
  GameObject& container = GetScene().FindActiveByName("Hamburger").Find("Container");
  container.SetActive(!container.ActiveSelf());
  PlayClickAudio();
}

void Main::ToggleBugAnnouncement() {
  GameObject& popup = Canvas().Find("BugAnnouncement");
  popup.SetActive(!popup.ActiveSelf());
}

// --- Sounds -------------------------------------------------------------------------------

void Main::PlaySound(std::string_view path) {
  if (!state->sfxToggle) return;
  const std::size_t slash = path.find('/');
  GameObject& sfx = instance_->GetScene().FindActiveByName(path.substr(0, slash));
  sfx.Find(path.substr(slash + 1)).Get<platform::AudioSource>().Play();
}

void Main::PlayClickAudio() { PlaySound("SFX/Click"); }

void Main::PlayTimerEndAudio() { PlaySound("SFX/TimerEnd"); }

void Main::PlayMusic() {
  auto& music = GetScene().FindActiveByName("Music").Get<platform::AudioSource>();
  if (state->musicToggle) {
    music.Play();
  } else {
    music.Stop();
  }
}

// --- Gain animations ----------------------------------------------------------------------

Routine Main::GainAnimation(int amount, std::string_view objectPath, std::string text) {
  if (amount <= 0) co_return;
  GameObject& object = Canvas().Find(objectPath);
  object.SetActive(false);  // a show already on screen starts over
  TextAt(object, "group/text").text = std::move(text);
  object.SetActive(true);
  co_await platform::Wait(GAIN_SHOW_SECONDS);
  object.SetActive(false);
}

Routine Main::CoinAnimation(int coins) { return GainAnimation(coins, "CoinAnimation", fmt::format("+{}", coins)); }

Routine Main::CarrotAnimation(int carrots) {
  return GainAnimation(carrots, "CarrotAnimation", fmt::format("+{}", carrots));
}

Routine Main::HealthAnimation(int health) {
  return GainAnimation(health, "HealthAnimation", fmt::format("+{}%", health));
}

Routine Main::BonusCoinAnimation(int coins) {
  return GainAnimation(coins, "BonusCoinAnimation", fmt::format("+{}", coins));
}

Routine Main::CoinsSpentAnimation(int coins) {
  return GainAnimation(coins, "Clicking/Clicker/CoinsSpentAnimation", fmt::format("-{}", coins));
}

void Main::StartInSlot(RoutineHandle& slot, Routine (*animation)(int), int amount) {
  if (amount <= 0) return;
  slot.Stop();
  slot = instance_->StartRoutine(animation(amount));
}

// --- Daily-luck reveal --------------------------------------------------------------------

Routine Main::DailyLuckRewardAdAnimation(int coins, int carrots, int health, std::string customPrize) {
  GameObject& dailyRewards = Canvas().Find("DailyRewards");
  dailyRewards.SetActive(true);
  GameObject& popup = dailyRewards.Find("DailyLuckRewardPopup");
  GameObject& coinsObject = popup.Find("coins");
  GameObject& carrotsObject = popup.Find("carrots");
  auto& coinsRect = coinsObject.Get<platform::RectTransform>();
  auto& carrotsRect = carrotsObject.Get<platform::RectTransform>();
  platform::Text& message = TextAt(popup, "message");
  platform::Text& dots = TextAt(popup, "DotAnimation");
  auto& close = popup.Find("darkBg").Get<platform::Button>();

  popup.Find("extraTry").SetActive(false);
  popup.Find("rareSkinPreview").SetActive(false);
  coinsRect.localPosition = {-46, 129.8f};
  carrotsRect.localPosition = {-46, 28.42f};
  coinsObject.SetActive(false);
  carrotsObject.SetActive(false);
  TextAt(coinsObject, "text").text.clear();
  TextAt(carrotsObject, "text").text.clear();
  message.text.clear();
  popup.SetActive(true);
  close.interactable = false;  // no closing before the reward is shown
  dots.text.clear();

  co_await platform::Wait(0.3);
  for (const char* dotsSoFar : {".", "..", "..."}) {
    dots.text = dotsSoFar;
    co_await platform::Wait(0.4);
  }

  dots.text.clear();
  coinsObject.SetActive(true);
  carrotsObject.SetActive(true);
  TextAt(coinsObject, "text").text = fmt::format("+{}", coins);
  TextAt(carrotsObject, "text").text = fmt::format("+{}", carrots);
  if (customPrize == "extraTry") {
    popup.Find("extraTry").SetActive(true);
    message.text = "You win an extra try!";
  } else if (customPrize == "rareSkin") {
    popup.Find("rareSkinPreview").SetActive(true);
    message.text = "You WON the Ultra Rare: Rose Gold Skin! Please check the store.";
  } else {
    // Without a message the amounts sit lower, centred in the popup.
    coinsRect.localPosition = {-46, 63};
    carrotsRect.localPosition = {-46, -38.38005f};
    message.text.clear();
  }
  close.interactable = true;

  StartInSlot(coinAnimationInstance, &Main::CoinAnimation, coins);
  StartInSlot(healthAnimationInstance, &Main::HealthAnimation, health);
  StartInSlot(carrotAnimationInstance, &Main::CarrotAnimation, carrots);
}

// --- Eye blink ----------------------------------------------------------------------------

void Main::StartCoroutineBlink() { StartRoutine(Blink()); }

Routine Main::Blink() {
  GameObject& eyes = Canvas().Find("Bunny/Eyes");
  for (const auto& look : eyes.Children()) look->SetActive(false);
  const auto& owned = state->ownedItems;
  const auto wornEyes = std::ranges::find_if(
      owned, [](const OwnedItem& item) { return item.bunnyCostumeCategory == "eyes" && item.visible; });
  const bool sleeping =
      std::ranges::any_of(owned, [](const OwnedItem& item) { return item.id == "pose0" && item.visible; });
  if (sleeping) {
    eyes.Find("sleep").SetActive(true);
    co_return;
  }
  const std::string openLook = wornEyes == owned.end() ? "normal" : wornEyes->id;
  eyes.Find("blink").SetActive(true);
  co_await platform::Wait(0.2);
  eyes.Find("blink").SetActive(false);
  eyes.Find(openLook).SetActive(true);
}

}  // namespace tidewell

// The cleaning clicker: steps that spend energy on the current dirty item, the
// level-up with its popups and carrots, and moving between the rooms.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/main.h"
#include "core/saturating.h"
#include "pet/bunny_speech.h"
#include "pet/store_catalogue.h"
#include "platform/audio_source.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::Routine;

int Main::lastCarrotsGiven = 0;

namespace {

constexpr float CLICK_BAR_FULL_WIDTH = 200.9611f;
constexpr float CLICK_BAR_HEIGHT = 30.94543f;
constexpr float CLICKER_ABOVE_ITEM = 130;

GameObject& RoomBackground(GameObject& canvas, int room) {
  return canvas.Find("Rooms").Find(RoomObjectName(room)).Find("Background");
}

int Draw(platform::Random& random, IntRange range) {
  // A range of one value is a fixed amount: no draw is made for it.
  return range.highExclusive - range.low <= 1 ? range.low : random.Range(range.low, range.highExclusive);
}

void Flip(GameObject& object) { object.SetActive(!object.ActiveSelf()); }

}  // namespace

// --- Holding the clicker ------------------------------------------------------------------

void Main::ClickerPressedDown() {
  PlaySound("SFX/CleaningButtonClick");
  const double period = ClickerStepPeriod(state->clickerBarMax);
  clickerTimer_.Cancel();
  clickerTimer_ = InvokeRepeating([this] { ClickerClicked(); }, 0, period);
}

void Main::ClickerClicked() {
  if (state->coins < CLICKER_COST) {
    clickerTimer_.Cancel();
    if (state->level <= 2 && state->coins == 0) ToggleNoCoinsReminder();
    return;
  }
  state->coins -= CLICKER_COST;
  coinsSpent += CLICKER_COST;
  state->clickerBarCounter = SaturatingAdd(state->clickerBarCounter, 1);
  UpdateDisplayInfo();
  UpdateClickerBarFillAndText();
  if (state->clickerBarCounter < state->clickerBarMax) return;

  coinsSpentAnimationInstance.Stop();
  Canvas().Find("Clicking/Clicker/CoinsSpentAnimation").SetActive(false);
  coinsSpent = 0;
  clickerTimer_.Cancel();
  StartRoutine(LevelUp());
}

// Releasing saves: the steps themselves never do.
void Main::ClickerPressedUp() {
  clickerTimer_.Cancel();
  Save("Clicker Let Go! Saving...");
  StartInSlot(coinsSpentAnimationInstance, &Main::CoinsSpentAnimation, coinsSpent);
  coinsSpent = 0;
}

void Main::UpdateClickerBarFillAndText() {
  GameObject& bar = Canvas().Find("Clicking/Clicker/ClickBar");
  bar.Find("clickerText").Get<platform::Text>().text =
      std::to_string(state->clickerBarCounter) + "/" + std::to_string(state->clickerBarMax);
  const float filled = static_cast<float>(state->clickerBarCounter) / static_cast<float>(std::max(state->clickerBarMax, 1));
  bar.Find("fill").Get<platform::RectTransform>().size = {filled * CLICK_BAR_FULL_WIDTH, CLICK_BAR_HEIGHT};
}

// --- Level-up -----------------------------------------------------------------------------

Routine Main::LevelUp() {
  GameObject& clicker = Canvas().Find("Clicking/Clicker");
  GameObject& poof = Canvas().Find("Clicking/PoofAnimation");
  // The whole level-up lands before the show's second, in which anything may
  // save (a pause does): a save then stores the new level with its new bar,
  // room and carrots, never the level alone.
  state->level = SaturatingAdd(state->level, 1);
  UpdateClickerBarMax();
  UpdateRoomSelection();  // its markers still show the previous room; opening the panel redraws them
  UpdateCleaningRoomIndex();
  LevelUpFreeCarrots();
  clicker.SetActive(false);
  UpdateDirtyItemsShown();
  poof.SetActive(true);
  PlaySound("SFX/Poof");
  co_await platform::Wait(1);
  poof.SetActive(false);
  UpdateClickerUI();
  ShowNonStoreUnlockedItems();
  StartInSlot(carrotAnimationInstance, &Main::CarrotAnimation, lastCarrotsGiven);
  UpdateDisplayInfo();
  // Opened, not flipped: a popup the user left open stays open.
  OpenPopup("LevelUpPrompt");
  ShowRoomUnlockedBonusCarrots();
  ShowChangeRoomTutorial();
  BunnySpeech::ShowReassurance();
  Save("Leveled up! Saving...");
  clicker.SetActive(true);
  PlaySound("SFX/LevelUp");
  if (IsMilestoneLevel(state->level)) LogEvent(fmt::format("lvl_milestone_{}", state->level));
}

void Main::UpdateClickerBarMax() {
  state->clickerBarCounter = 0;
  const IntRange range = ClickerBarRange(state->level, static_cast<int>(state->habitList.size()));
  state->clickerBarMax = services_->random.Range(range.low, range.highExclusive);
}

void Main::LevelUpFreeCarrots() {
  const int amount = Draw(services_->random, LevelUpCarrotRange(state->level));
  state->carrots = SaturatingAdd(state->carrots, amount);
  lastCarrotsGiven = amount;
}

void Main::UpdateCleaningRoomIndex() { state->cleaningRoom = CleaningRoomForLevel(state->level); }

// --- Rooms and their items ----------------------------------------------------------------

void Main::UpdateDirtyItemsShown() {
  GameObject& canvas = Canvas();
  const int level = state->level;
  if (level < LIVINGROOM_MAXLEVEL) {
    for (int room = 0; room < ROOM_COUNT; ++room) {
      RoomBackground(canvas, room).Find("ITEMSTOCLEANAFTER100").SetActive(false);
      RoomBackground(canvas, room).Find("ITEMSTOCLEAN").SetActive(true);
    }
    for (int item = 0; item < LIVINGROOM_MAXLEVEL; ++item) {
      GameObject& items = RoomBackground(canvas, RoomOfDirtyItem(item)).Find("ITEMSTOCLEAN");
      items.Find(std::to_string(item)).SetActive(item == level);
    }
    return;
  }
  const int room = level % ROOM_COUNT;
  for (int other = 0; other < ROOM_COUNT; ++other)
    RoomBackground(canvas, other).Find("ITEMSTOCLEANAFTER100").SetActive(other == room);
  GameObject& items = RoomBackground(canvas, room).Find("ITEMSTOCLEANAFTER100");
  for (const auto& item : items.Children()) item->SetActive(false);
  items.Find(std::to_string(services_->random.Range(0, DIRTY_ITEMS_AFTER_100))).SetActive(true);
  for (int other = 0; other < ROOM_COUNT; ++other) RoomBackground(canvas, other).Find("ITEMSTOCLEAN").SetActive(false);
}

void Main::ShowNonStoreUnlockedItems() {
  GameObject& rooms = Canvas().Find("Rooms");
  for (const LevelFurniture& furniture : LevelFurnitureTable()) {
    const bool shown = state->level >= furniture.minLevel && state->level <= furniture.maxLevel;
    rooms.Find(furniture.room).Find("Background").Find(furniture.path).SetActive(shown);
  }
}

void Main::ShowCurrentRoom() {
  GameObject& canvas = Canvas();
  for (std::string_view layer : {"Rooms", "RoomFilters"})
    for (int room = 0; room < ROOM_COUNT; ++room)
      canvas.Find(layer).Find(RoomObjectName(room)).SetActive(room == state->currentRoom);
}

void Main::UpdateBunnyPosition() {
  const State& s = *state;
  const float positions[ROOM_COUNT][2] = {{s.bunnyPositionBedroomX, s.bunnyPositionBedroomY},
                                          {s.bunnyPositionGardenX, s.bunnyPositionGardenY},
                                          {s.bunnyPositionKitchenX, s.bunnyPositionKitchenY},
                                          {s.bunnyPositionLivingRoomX, s.bunnyPositionLivingRoomY}};
  if (s.currentRoom < 0 || s.currentRoom >= ROOM_COUNT) return;
  const auto [x, y] = positions[s.currentRoom];
  Canvas().Find("Bunny").Get<platform::RectTransform>().localPosition = {x, y};
}

void Main::ChangeRoom(int roomIndex) {
  PlayClickAudio();
  state->currentRoom = roomIndex;
  Save("Saving Changed Room");
  ShowCurrentRoom();
  UpdateBunnyPosition();
  UpdateClickerUI();
  Canvas().Find("RoomSelection").SetActive(false);
  Store::RandomiseCatPoses();
  Store::RandomiseDogPoses();
  Canvas().Find("Clicking/Clicker/CoinsSpentAnimation").SetActive(false);
}

// --- The clicker's look -------------------------------------------------------------------

void Main::UpdateClickerUI() {
  Canvas().Find("Clicking").SetActive(state->cleaningRoom == state->currentRoom);
  UpdateClickerPosition();
  UpdateClickerBarIcon();
  UpdateClickerBarFillAndText();
}

void Main::UpdateClickerPosition() {
  GameObject& canvas = Canvas();
  const int level = state->level;
  GameObject& item =
      level < LIVINGROOM_MAXLEVEL
          ? RoomBackground(canvas, RoomOfDirtyItem(level)).Find("ITEMSTOCLEAN").Find(std::to_string(level))
          : RoomBackground(canvas, state->cleaningRoom).Find("ITEMSTOCLEANAFTER100/0");
  const platform::Vec2 at = item.Get<platform::RectTransform>().localPosition;
  canvas.Find("Clicking/Clicker").Get<platform::RectTransform>().localPosition = {at.x, at.y + CLICKER_ABOVE_ITEM};
  canvas.Find("Clicking/PoofAnimation").Get<platform::RectTransform>().localPosition = at;
}

void Main::UpdateClickerBarIcon() {
  GameObject& icons = Canvas().Find("Clicking/Clicker/ClickerButton/icons");
  for (const auto& icon : icons.Children()) icon->SetActive(false);
  icons.Find(ClickerToolForLevel(state->level)).SetActive(true);
}

void Main::UpdateRoomSelection() {
  GameObject& canvas = Canvas();
  auto setUnlocked = [this](GameObject& buttons) {
    for (int room = GARDEN; room < ROOM_COUNT; ++room)
      buttons.Find(RoomObjectName(room)).Get<platform::Button>().interactable =
          RoomUnlockedAtLevel(room, state->level);
  };
  GameObject& selection = canvas.Find("RoomSelection");
  setUnlocked(selection);
  for (int room = 0; room < ROOM_COUNT; ++room)
    selection.Find(RoomObjectName(room)).Find("duster").SetActive(room == state->cleaningRoom);
  setUnlocked(canvas.Find("Store/DraggableRoomSelection"));
}

// --- Popups -------------------------------------------------------------------------------

void Main::OpenPopup(std::string_view name) { Canvas().Find(name).SetActive(true); }

void Main::ToggleLevelUpPrompt() {
  GameObject& prompt = Canvas().Find("LevelUpPrompt");
  Flip(prompt);
  if (!prompt.ActiveSelf() && IsNewItemUnlockedForThisLevel()) ToggleItemUnlockedPopup();
}

bool Main::IsNewItemUnlockedForThisLevel() {
  const int level = state->level;
  return std::ranges::any_of(Store::storeInventory(), [level](const StoreItem& item) { return item.levelReq == level; });
}

void Main::ToggleItemUnlockedPopup() { Flip(Canvas().Find("ItemUnlocked")); }

void Main::StoreRedirectFromUnlockedMessage() {
  PlayClickAudio();
  ToggleItemUnlockedPopup();
  Canvas().Find("Store").SetActive(true);
}

void Main::ToggleRoomUnlockedBonusCarrots() { Flip(Canvas().Find("RoomUnlockedBonusCarrots")); }

void Main::ShowRoomUnlockedBonusCarrots() {
  if (IsRoomUnlockLevel(state->level)) OpenPopup("RoomUnlockedBonusCarrots");
}

void Main::ShowChangeRoomTutorial() {
  if (!ShowsChangeRoomTutorial(state->level)) return;
  GameObject& container = GetScene().FindActiveByName("Hamburger").Find("Container");
  container.SetActive(true);
  container.Find("ChangeRoomTutorial").SetActive(true);
}

void Main::ToggleNoCoinsReminder() { Flip(Canvas().Find("NoCoinsReminder")); }

}  // namespace tidewell

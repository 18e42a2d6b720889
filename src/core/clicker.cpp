// The cleaning clicker: steps that spend energy on the current dirty item, the
// level-up with its popups and carrots, and moving between the rooms.
#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/main.h"
#include "core/pet_position.h"
#include "core/saturating.h"
#include "core/startup.h"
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
using platform::ScreenPath;

// The amount LevelUpFreeCarrots drew last; LevelUp hands it to the carrot animation after its
// one-second wait.
int Main::lastCarrotsGiven = 0;

namespace {

// The fill's width at a full bar; UpdateClickerBarFillAndText scales it by the share reached.
constexpr float CLICK_BAR_FULL_WIDTH = 200.9611f;
constexpr float CLICK_BAR_HEIGHT = 30.94543f;
constexpr float CLICKER_ABOVE_ITEM = 130;

const ScreenPath ROOMS{CANVAS, "Rooms"};
const ScreenPath ROOM_FILTERS{CANVAS, "RoomFilters"};
const ScreenPath CLICKING{CANVAS, "Clicking"};
const ScreenPath CLICKER{CANVAS, "Clicking/Clicker"};
const ScreenPath COINS_SPENT_ANIMATION{CANVAS, "Clicking/Clicker/CoinsSpentAnimation"};
const ScreenPath CLICK_BAR{CANVAS, "Clicking/Clicker/ClickBar"};
const ScreenPath CLICK_BAR_TEXT{CLICK_BAR, "clickerText"};
const ScreenPath CLICK_BAR_FILL{CLICK_BAR, "fill"};
const ScreenPath CLICKER_ICONS{CANVAS, "Clicking/Clicker/ClickerButton/icons"};
const ScreenPath POOF_ANIMATION{CANVAS, "Clicking/PoofAnimation"};
const ScreenPath BUNNY{CANVAS, "Bunny"};
const ScreenPath ROOM_SELECTION{CANVAS, "RoomSelection"};
const ScreenPath LEVEL_UP_PROMPT{CANVAS, "LevelUpPrompt"};
const ScreenPath ITEM_UNLOCKED{CANVAS, "ItemUnlocked"};
const ScreenPath ROOM_UNLOCKED_BONUS_CARROTS{CANVAS, "RoomUnlockedBonusCarrots"};
const ScreenPath NO_COINS_REMINDER{CANVAS, "NoCoinsReminder"};
const ScreenPath HAMBURGER_CONTAINER{HAMBURGER, "Container"};
const ScreenPath CHANGE_ROOM_TUTORIAL{HAMBURGER_CONTAINER, "ChangeRoomTutorial"};
const ScreenPath CLEANING_CLICK_SOUND{SFX, "CleaningButtonClick"};
const ScreenPath POOF_SOUND{SFX, "Poof"};
const ScreenPath LEVEL_UP_SOUND{SFX, "LevelUp"};
const ScreenPath STORE{CANVAS, "Store"};
const ScreenPath STORE_ROOM_CHOICE{CANVAS, "Store/DraggableRoomSelection"};
// Under each room button but the bedroom's, in "RoomSelection" and the store's room choice.
constexpr std::string_view ROOM_BUTTON_CAPTION = "Text";
constexpr std::string_view ROOM_BUTTON_LOCKED = "Locked";

// By room number, as RoomObjectName names the rooms.
const ScreenPath ROOM_BACKGROUNDS[ROOM_COUNT] = {{CANVAS, "Rooms/Bedroom/Background"},
                                                 {CANVAS, "Rooms/Garden/Background"},
                                                 {CANVAS, "Rooms/Kitchen/Background"},
                                                 {CANVAS, "Rooms/LivingRoom/Background"}};
// The dirty items up to the last room's last level, and the ones after it.
const ScreenPath DIRTY_ITEMS[ROOM_COUNT] = {{ROOM_BACKGROUNDS[0], "ITEMSTOCLEAN"},
                                            {ROOM_BACKGROUNDS[1], "ITEMSTOCLEAN"},
                                            {ROOM_BACKGROUNDS[2], "ITEMSTOCLEAN"},
                                            {ROOM_BACKGROUNDS[3], "ITEMSTOCLEAN"}};
const ScreenPath DIRTY_ITEMS_AFTER_LAST_ROOM[ROOM_COUNT] = {{ROOM_BACKGROUNDS[0], "ITEMSTOCLEANAFTER100"},
                                                            {ROOM_BACKGROUNDS[1], "ITEMSTOCLEANAFTER100"},
                                                            {ROOM_BACKGROUNDS[2], "ITEMSTOCLEANAFTER100"},
                                                            {ROOM_BACKGROUNDS[3], "ITEMSTOCLEANAFTER100"}};

// A room number read from a save may be anything.
const ScreenPath& OfRoom(const ScreenPath (&paths)[ROOM_COUNT], int room) {
  if (room < 0 || room >= ROOM_COUNT) throw std::out_of_range("no room " + std::to_string(room));
  return paths[room];
}

GameObject& DirtyItems(GameObject& canvas, int room) {
  return canvas.Find(OfRoom(ROOM_BACKGROUNDS, room)).Find(OfRoom(DIRTY_ITEMS, room));
}

GameObject& DirtyItemsAfterLastRoom(GameObject& canvas, int room) {
  return canvas.Find(OfRoom(ROOM_BACKGROUNDS, room)).Find(OfRoom(DIRTY_ITEMS_AFTER_LAST_ROOM, room));
}

// With low 5 and highExclusive 6 the result is 5 and the generator's sequence does not advance. An
// empty range gives its low end too.
int Draw(platform::Random& random, IntRange range) {
  // A range of one value is a fixed amount: no draw is made for it.
  return range.highExclusive - range.low <= 1 ? range.low : random.Range(range.low, range.highExclusive);
}

void Flip(GameObject& object) { object.SetActive(!object.ActiveSelf()); }

}  // namespace

// --- Holding the clicker ------------------------------------------------------------------

void Main::ClickerPressedDown() {
  PlaySound(CLEANING_CLICK_SOUND);
  // Worked out once for each press from the size of the bar, so the pace stays the same through a
  // hold.
  const double period = ClickerStepPeriod(state->clickerBarMax);
  // Ends any earlier timer first, so a second press without a release between them cannot leave
  // two timers spending coins.
  clickerTimer_.Cancel();
  clickerTimer_ = InvokeRepeating([this] { ClickerClicked(); }, 0, period);
}

// One step of a hold: pays CLICKER_COST, moves the bar by one and, when the bar is full, starts
// LevelUp. It changes the state in memory only; ClickerPressedUp saves it.
void Main::ClickerClicked() {
  // Tested before the charge, so the coins cannot go below zero. A remainder smaller than the cost
  // is kept, and the reminder appears only at exactly zero.
  if (state->coins < CLICKER_COST) {
    // Without this the timer would come back here at each period and flip the reminder open and
    // shut.
    clickerTimer_.Cancel();
    if (state->level <= 2 && state->coins == 0) ToggleNoCoinsReminder();
    return;
  }
  state->coins -= CLICKER_COST;
  // The total of this hold, apart from the saved state; the release shows it in the animation.
  coinsSpent += CLICKER_COST;
  state->clickerBarCounter = SaturatingAdd(state->clickerBarCounter, 1);
  UpdateDisplayInfo();
  UpdateClickerBarFillAndText();
  // Not a test for equality: a loaded counter already past the maximum still ends in a level-up.
  if (state->clickerBarCounter < state->clickerBarMax) return;

  // Clears away the spent-coins display and its total before the show, so the release that follows
  // this level-up passes 0 to the animation.
  coinsSpentAnimationInstance.Stop();
  Canvas().Find(COINS_SPENT_ANIMATION).SetActive(false);
  coinsSpent = 0;
  // LevelUp resets the bar and then waits; a timer still running would spend coins on the next bar
  // during that second.
  clickerTimer_.Cancel();
  StartRoutine(LevelUp());
}

// Releasing saves: the steps themselves never do.
void Main::ClickerPressedUp() {
  clickerTimer_.Cancel();
  Save("Clicker Let Go! Saving...");
  // The total must be passed on before the next line clears it for the next hold.
  StartInSlot(coinsSpentAnimationInstance, &Main::CoinsSpentAnimation, coinsSpent);
  coinsSpent = 0;
}

void Main::UpdateClickerBarFillAndText() {
  GameObject& bar = Canvas().Find(CLICK_BAR);
  bar.Find(CLICK_BAR_TEXT).Get<platform::Text>().text =
      std::to_string(state->clickerBarCounter) + "/" + std::to_string(state->clickerBarMax);
  // The maximum is raised to 1 so that a bar of size 0 does not divide by zero. At 30 of 120 the
  // share is 0.25 and the fill about 50.24 wide.
  const float filled = static_cast<float>(state->clickerBarCounter) / static_cast<float>(std::max(state->clickerBarMax, 1));
  bar.Find(CLICK_BAR_FILL).Get<platform::RectTransform>().size = {filled * CLICK_BAR_FULL_WIDTH, CLICK_BAR_HEIGHT};
}

// --- Level-up -----------------------------------------------------------------------------

Routine Main::LevelUp() {
  GameObject& clicker = Canvas().Find(CLICKER);
  GameObject& poof = Canvas().Find(POOF_ANIMATION);
  // The whole level-up lands before the show's second, in which anything may
  // save (a pause does): a save then stores the new level with its new bar,
  // room and carrots, never the level alone.
  state->level = SaturatingAdd(state->level, 1);
  // This and the following helpers read state->level, so the increment above has to come first.
  UpdateClickerBarMax();
  UpdateRoomSelection();  // its markers still show the previous room; opening the panel redraws them
  UpdateCleaningRoomIndex();
  LevelUpFreeCarrots();
  // Hidden until the end of the show, so the clicker cannot be pressed while the level-up is
  // displayed.
  clicker.SetActive(false);
  UpdateDirtyItemsShown();
  // The poof still stands where UpdateClickerPosition last put it, at the item just cleaned.
  // UpdateClickerUI moves it to the next item only after it is hidden again.
  poof.SetActive(true);
  PlaySound(POOF_SOUND);
  // The references `clicker` and `poof` are used again after this wait, so both objects must
  // outlive it.
  co_await platform::Wait(1);
  poof.SetActive(false);
  UpdateClickerUI();
  ShowNonStoreUnlockedItems();
  StartInSlot(carrotAnimationInstance, &Main::CarrotAnimation, lastCarrotsGiven);
  UpdateDisplayInfo();
  // Opened, not flipped: a popup the user left open stays open.
  OpenPopup(LEVEL_UP_PROMPT);
  ShowLevelUpPromptOffer();
  ShowRoomUnlockedBonusCarrots();
  ShowChangeRoomTutorial();
  subsystems::ShowReassurance();
  Save("Leveled up! Saving...");
  clicker.SetActive(true);
  PlaySound(LEVEL_UP_SOUND);
  // The name is 14 characters plus the level, at most 25 in all, so EventName never shortens it.
  if (IsMilestoneLevel(state->level)) LogEvent(fmt::format("lvl_milestone_{}", state->level));
  StartRoutine(ShowDelayedInterstitialAd());
}

// Starts an empty bar whose size is drawn from a range set by the level and the number of habits.
// It calls Range directly, so unlike in Draw a range of one value also goes to the generator.
void Main::UpdateClickerBarMax() {
  state->clickerBarCounter = 0;
  const IntRange range = ClickerBarRange(state->level, static_cast<int>(state->habitList.size()));
  state->clickerBarMax = services_->random.Range(range.low, range.highExclusive);
}

void Main::LevelUpFreeCarrots() {
  const int amount = Draw(services_->random, LevelUpCarrotRange(state->level));
  // The sum stops at the integer limit instead of overflowing; the amount shown afterwards is
  // still the full draw.
  state->carrots = SaturatingAdd(state->carrots, amount);
  lastCarrotsGiven = amount;
}

// The room follows from the level but is stored beside it, so this must run after a level change
// and before UpdateClickerUI, which compares it with the room on view.
void Main::UpdateCleaningRoomIndex() { state->cleaningRoom = CleaningRoomForLevel(state->level); }

// --- Rooms and their items ----------------------------------------------------------------

void Main::UpdateDirtyItemsShown() {
  GameObject& canvas = Canvas();
  const int level = state->level;
  if (level < LIVINGROOM_MAXLEVEL) {
    for (int room = 0; room < ROOM_COUNT; ++room) {
      DirtyItemsAfterLastRoom(canvas, room).SetActive(false);
      DirtyItems(canvas, room).SetActive(true);
    }
    // Goes through all the numbered items, not just the previous one, so the picture is right from
    // whatever state the scene was in. At level 7 only the item named "7" is active.
    for (int item = 0; item < LIVINGROOM_MAXLEVEL; ++item) {
      GameObject& items = DirtyItems(canvas, RoomOfDirtyItem(item));
      items.Find(std::to_string(item)).SetActive(item == level);
    }
    return;
  }
  // The rooms take turns: with four rooms, level 102 gives room 2. CleaningRoomForLevel has to
  // agree, because UpdateClickerPosition looks for its item in state->cleaningRoom.
  const int room = level % ROOM_COUNT;
  for (int other = 0; other < ROOM_COUNT; ++other)
    DirtyItemsAfterLastRoom(canvas, other).SetActive(other == room);
  GameObject& items = DirtyItemsAfterLastRoom(canvas, room);
  for (const auto& item : items.Children()) item->SetActive(false);
  // Drawn anew at each call, so calling this twice at one level may change the item on show.
  items.Find(std::to_string(services_->random.Range(0, DIRTY_ITEMS_AFTER_100))).SetActive(true);
  for (int other = 0; other < ROOM_COUNT; ++other) DirtyItems(canvas, other).SetActive(false);
}

void Main::ShowNonStoreUnlockedItems() {
  GameObject& rooms = Canvas().Find(ROOMS);
  for (const LevelFurniture& furniture : LevelFurnitureTable()) {
    // Both ends count: a piece with levels 3 to 5 is shown at 3, 4 and 5 and hidden at 6. Each
    // call sets the whole table, which also removes pieces the level has outgrown.
    const bool shown = state->level >= furniture.minLevel && state->level <= furniture.maxLevel;
    rooms.Find(furniture.room).Find("Background").Find(furniture.path).SetActive(shown);
  }
}

void Main::ShowCurrentRoom() {
  GameObject& canvas = Canvas();
  // A room and its filter carry the same object name in two layers and must be switched together.
  for (const ScreenPath* layer : {&ROOMS, &ROOM_FILTERS})
    for (int room = 0; room < ROOM_COUNT; ++room)
      canvas.Find(*layer).Find(RoomObjectName(room)).SetActive(room == state->currentRoom);
}

void Main::UpdateBunnyPosition() {
  // Without a position for this room the bunny stays where it was.
  if (const auto position = PetPositionIn(*state, state->currentRoom))
    Canvas().Find(BUNNY).Get<platform::RectTransform>().localPosition = *position;
}

void Main::ChangeRoom(int roomIndex) {
  PlayClickAudio();
  // Set before the calls below, which read it to choose the room, the bunny's place and whether
  // the clicker shows.
  state->currentRoom = roomIndex;
  Save("Saving Changed Room");
  ShowCurrentRoom();
  UpdateBunnyPosition();
  UpdateClickerUI();
  Canvas().Find(ROOM_SELECTION).SetActive(false);
  subsystems::RandomiseCatPoses();
  subsystems::RandomiseDogPoses();
  // The spent-coins animation belongs to the hold in the room just left, so it is not carried
  // over.
  Canvas().Find(COINS_SPENT_ANIMATION).SetActive(false);
}

// --- The clicker's look -------------------------------------------------------------------

void Main::UpdateClickerUI() {
  // The clicker shows only in the room being cleaned. Its position, icon and bar are refreshed
  // even while it is hidden, so they are right when the player comes back.
  Canvas().Find(CLICKING).SetActive(state->cleaningRoom == state->currentRoom);
  UpdateClickerPosition();
  UpdateClickerBarIcon();
  UpdateClickerBarFillAndText();
}

void Main::UpdateClickerPosition() {
  GameObject& canvas = Canvas();
  const int level = state->level;
  // Up to the last room's last level the item is named after the level. Beyond it, item "0" gives
  // the place whichever item UpdateDirtyItemsShown drew.
  GameObject& item =
      level < LIVINGROOM_MAXLEVEL
          ? DirtyItems(canvas, RoomOfDirtyItem(level)).Find(std::to_string(level))
          : DirtyItemsAfterLastRoom(canvas, state->cleaningRoom).Find("0");
  // A local position is copied between objects with different parents, which lines up only while
  // those parents share origin and scale.
  const platform::Vec2 at = item.Get<platform::RectTransform>().localPosition;
  // An item at y -40 puts the clicker at y 90, while the poof sits on the item itself.
  canvas.Find(CLICKER).Get<platform::RectTransform>().localPosition = {at.x, at.y + CLICKER_ABOVE_ITEM};
  canvas.Find(POOF_ANIMATION).Get<platform::RectTransform>().localPosition = at;
}

void Main::UpdateClickerBarIcon() {
  GameObject& icons = Canvas().Find(CLICKER_ICONS);
  // All icons go off first, so only the current level's tool remains, whatever was shown before.
  for (const auto& icon : icons.Children()) icon->SetActive(false);
  icons.Find(ClickerToolForLevel(state->level)).SetActive(true);
}

void Main::UpdateRoomSelection() {
  GameObject& canvas = Canvas();
  auto setUnlocked = [this](GameObject& buttons) {
    // Begins at GARDEN: the bedroom's button has no caption or lock text to swap, and it is never
    // locked here.
    for (int room = GARDEN; room < ROOM_COUNT; ++room) {
      GameObject& button = buttons.Find(RoomObjectName(room));
      const bool unlocked = RoomUnlockedAtLevel(room, state->level);
      button.Get<platform::Button>().interactable = unlocked;
      // A locked room's button names the level that opens it in place of its caption.
      button.Find(ROOM_BUTTON_CAPTION).SetActive(unlocked);
      button.Find(ROOM_BUTTON_LOCKED).SetActive(!unlocked);
    }
  };
  GameObject& selection = canvas.Find(ROOM_SELECTION);
  setUnlocked(selection);
  // The duster marks the room being cleaned, the bedroom included, and exists only in this panel,
  // not in the store's choice.
  for (int room = 0; room < ROOM_COUNT; ++room)
    selection.Find(RoomObjectName(room)).Find("duster").SetActive(room == state->cleaningRoom);
  setUnlocked(canvas.Find(STORE_ROOM_CHOICE));
}

// --- Popups -------------------------------------------------------------------------------

void Main::OpenPopup(const ScreenPath& popup) { Canvas().Find(popup).SetActive(true); }

void Main::ToggleLevelUpPrompt() {
  GameObject& prompt = Canvas().Find(LEVEL_UP_PROMPT);
  // Flipped first, so the tests below see the new state: opening refreshes the offer, and closing
  // leads on to the unlocked-item popup when the catalogue has something for this level.
  Flip(prompt);
  if (prompt.ActiveSelf()) ShowLevelUpPromptOffer();
  if (!prompt.ActiveSelf() && IsNewItemUnlockedForThisLevel()) ToggleItemUnlockedPopup();
}

bool Main::IsNewItemUnlockedForThisLevel() { return subsystems::CatalogueUnlocksAtLevel(state->level); }

void Main::ToggleItemUnlockedPopup() { Flip(Canvas().Find(ITEM_UNLOCKED)); }

void Main::StoreRedirectFromUnlockedMessage() {
  PlayClickAudio();
  // This is a flip, so it closes the popup only when called while the popup is open.
  ToggleItemUnlockedPopup();
  Canvas().Find(STORE).SetActive(true);
}

void Main::ToggleRoomUnlockedBonusCarrots() { Flip(Canvas().Find(ROOM_UNLOCKED_BONUS_CARROTS)); }

void Main::ShowRoomUnlockedBonusCarrots() {
  if (IsRoomUnlockLevel(state->level)) OpenPopup(ROOM_UNLOCKED_BONUS_CARROTS);
}

void Main::ShowChangeRoomTutorial() {
  if (!ShowsChangeRoomTutorial(state->level)) return;
  // The tutorial sits inside the menu's container, so the container must be active for it to be
  // seen.
  GetScene().Find(HAMBURGER_CONTAINER).SetActive(true);
  GetScene().Find(CHANGE_ROOM_TUTORIAL).SetActive(true);
}

void Main::ToggleNoCoinsReminder() { Flip(Canvas().Find(NO_COINS_REMINDER)); }

}  // namespace tidewell

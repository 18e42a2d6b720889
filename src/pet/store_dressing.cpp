// Dressing the rooms and the pet from the owned items: static members of Store.
#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/game.h"
#include "pet/costume_slots.h"
#include "pet/room_categories.h"
#include "pet/store_catalogue.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

namespace {

// Animal ids carry a zero-based number, so ten cats are cat0 to cat9; pose numbers start at 1
// instead, as in pose1.
constexpr int CAT_COUNT = 10;
constexpr int DOG_COUNT = 5;
constexpr int POSE_COUNT = 4;

// A path built on another is looked up from that parent's object: GARDEN_SNOW is found from the
// GARDEN_BACKGROUND object, not from the canvas. Parents are defined above their children because
// these constants are initialised in order of definition.
const ScreenPath ROOMS{CANVAS, "Rooms"};
const ScreenPath DRAGGABLES_BUCKET{CANVAS, "Rooms/DraggablesBucket"};
const ScreenPath GARDEN_BACKGROUND{CANVAS, "Rooms/Garden/Background"};
const ScreenPath GARDEN_SNOW{GARDEN_BACKGROUND, "snow"};
const ScreenPath LIVING_ROOM_BACKGROUND{CANVAS, "Rooms/LivingRoom/Background"};
const ScreenPath LIVING_ROOM_TV_ON{LIVING_ROOM_BACKGROUND, "tv1On"};
const ScreenPath BEDROOM_FILTER{CANVAS, "RoomFilters/Bedroom"};
const ScreenPath BEDROOM_NIGHTTIME{BEDROOM_FILTER, "nighttime0"};
const ScreenPath BEDROOM_STRING_LIGHTS{BEDROOM_FILTER, "stringlights0"};
const ScreenPath BUNNY{CANVAS, "Bunny"};
const ScreenPath MOUTHS{CANVAS, "Bunny/Mouths"};
const ScreenPath SICK_MOUTH{MOUTHS, "sick"};
const ScreenPath BUG_ANNOUNCEMENT{CANVAS, "BugAnnouncement"};
const ScreenPath BUG_ANNOUNCEMENT_TEXT{BUG_ANNOUNCEMENT, "Desc"};

// Expects an index from 0 to ROOM_COUNT - 1; callers holding a saved room number pass it through
// PlacedRoom first.
GameObject& Room(GameObject& canvas, int room) { return canvas.Find(ROOMS).Find(RoomObjectName(room)); }

// Why the catalogue does not back an entry, which makes it corrupt: its id is
// unknown, or it claims another kind of item than the catalogue's row. None
// for a sound entry.
std::optional<std::string_view> CorruptionOf(const OwnedItem& item) {
  const StoreItem* row = Store::FindItem(item.id);
  if (!row) return "no item of the store has this id";
  // All four kind flags must agree. An entry saved as draggable whose row is a bunny costume is
  // corrupt, even though its id is known. Differences in other fields, such as the category, are
  // not looked at here.
  if (row->isSingleUnlockable != item.isSingleUnlockable || row->isMultipleUnlockable != item.isMultipleUnlockable ||
      row->isDraggable != item.isDraggable || row->isBunnyCostume != item.isBunnyCostume)
    return "the store sells it as another kind of item";
  return std::nullopt;
}

// The saved position's room; one the store never stores goes to the bedroom.
int PlacedRoom(const OwnedItem& item) {
  // Both -1 and ROOM_COUNT itself fall outside the range and give BEDROOM, so the result can go
  // straight to Room.
  return item.draggableRoom >= 0 && item.draggableRoom < ROOM_COUNT ? item.draggableRoom : BEDROOM;
}

// Sets the angle outright instead of adding to it, so repeated redraws do not turn the pet
// further.
void TurnPet(GameObject& bunny, float degrees) { bunny.Get<platform::RectTransform>().rotation = degrees; }

// Shows one owned entry in the rooms or on the pet. Throws SceneError when a
// screen object it names is missing.
void ApplyOwnedItem(const OwnedItem& item, GameObject& canvas) {
  // Room items already exist in the scene and are only switched on or off, so this branch handles
  // hidden entries as well. The carrot branches below act on visible entries alone, because
  // DisplayOwnedItems has already removed the old copies and costumes.
  if (const auto room = RoomOfCategory(item.category)) {
    GameObject& background = Room(canvas, *room).Find("Background");
    // Items of a group sit one level deeper, under the group's object; the others are direct
    // children of the background.
    GameObject& holder = item.multipleUnlockableGroup.empty() ? background : background.Find(item.multipleUnlockableGroup);
    holder.Find(item.id).SetActive(item.visible);
  } else if (item.category == "carrots" && item.visible && item.isDraggable) {
    // The bucket holds the pattern for each draggable. It stays where it is, and only its copy
    // goes into the room.
    GameObject& placeable = canvas.Find(DRAGGABLES_BUCKET).Find(item.id);
    GameObject& holder = Room(canvas, PlacedRoom(item)).Find("Draggables");
    GameObject& copy = canvas.GetScene().Instantiate(placeable, holder);
    // RandomisePoses later finds the copies by this name, for instance cat3, so it must be the
    // bare item id.
    copy.SetName(item.id);
    auto& rect = copy.Get<platform::RectTransform>();
    rect.localPosition = {item.draggableX, item.draggableY};
    rect.rotation = 0;
    copy.SetActive(true);
  } else if (item.category == "carrots" && item.visible && item.isBunnyCostume) {
    GameObject& bunny = canvas.Find(BUNNY);
    if (item.bunnyCostumeCategory == "pose") {
      // Of the poses, only SLEEPING_POSE has an effect here: it lays the pet on its side. Any
      // other pose leaves the upright angle set before the entries were applied.
      if (item.id == SLEEPING_POSE) TurnPet(bunny, 90);
    } else {
      WearCostume(bunny, item.bunnyCostumeCategory, item.id);
    }
  }
  // A visible variant takes the place of the group's default object. This runs last, so an entry
  // whose own object could not be found throws before its default is hidden.
  if (item.isMultipleUnlockable && item.visible) Store::MultipleUnlockableDefaultItemShowHideOptions(item, "hide");
}

// With duplicate ids the first entry wins. The pointer leads into the vector and is good only
// until the vector changes.
const OwnedItem* FirstOwned(const std::vector<OwnedItem>& items, std::string_view id) {
  const auto found = std::ranges::find(items, id, &OwnedItem::id);
  return found == items.end() ? nullptr : &*found;
}

// Gives each placed copy of the numbered animals its own random pose. The try block sits inside
// the loop, so a failure on cat2 is logged and cat3 still gets its turn.
void RandomisePoses(std::string_view animal, int count, std::string_view failureLabel) {
  GameObject& canvas = game::Canvas();
  platform::Services& services = game::Services();
  for (int i = 0; i < count; ++i) {
    try {
      const std::string name = fmt::format("{}{}", animal, i);
      // One slot per room, left null where the animal is not placed. All rooms are searched before
      // any copy is changed.
      std::array<GameObject*, ROOM_COUNT> copies{};
      for (int room = 0; room < ROOM_COUNT; ++room) copies[room] = Room(canvas, room).Find("Draggables").TryFind(name);
      for (GameObject* copy : copies) {
        if (!copy) continue;
        // Every child is switched off before one pose is switched on, so the pose from an earlier
        // draw does not stay visible beneath the new one.
        for (const auto& child : copy->Children()) child->SetActive(false);
        copy->Find(fmt::format("pose{}", services.random.Range(1, POSE_COUNT + 1))).SetActive(true);
      }
    } catch (const std::exception& failure) {
      services.log.Write(fmt::format("{}\n{}", failureLabel, failure.what()));
    }
  }
}

}  // namespace

// Redraws everything from the saved game: clears the rooms and the pet, applies each owned entry,
// reports and removes corrupt ones, then runs the steps that depend on several items together.
// Starting from a cleared state lets it be called again without doubling copies.
void Store::DisplayOwnedItems() {
  GameObject& canvas = game::Canvas();
  platform::Scene& scene = canvas.GetScene();
  platform::Services& services = game::Services();
  State& state = game::SavedGame();

  // Gone at once, not at the end of the frame: the copies made below take the same names.
  for (int room = 0; room < ROOM_COUNT; ++room) {
    GameObject& placed = Room(canvas, room).Find("Draggables");
    while (!placed.Children().empty()) scene.DestroyImmediate(*placed.Children().back());
  }
  GameObject& bunny = canvas.Find(BUNNY);
  // Costume layers and angle are both reset, so a costume or sleeping pose that is no longer
  // visible leaves no trace.
  BareCostumeLayers(bunny);
  TurnPet(bunny, 0);

  // Holds addresses of entries in the saved list, so that list must not grow or shrink during the
  // loop; the erasing waits until after it.
  std::vector<const OwnedItem*> corrupt;
  std::string report;
  for (const OwnedItem& item : state.ownedItems) {
    if (const auto corruption = CorruptionOf(item)) {
      // A hidden entry shows nothing: one this version does not know may come
      // from another version, an import or a cloud load, and is kept as it is.
      if (!item.visible) continue;
      // Remembered by address, not by id: if two entries share an id and only one is corrupt, the
      // other stays.
      corrupt.push_back(&item);
      report += fmt::format("Owned item corrupt: {}, {}.\n", item.id, *corruption);
      services.log.Write(fmt::format("Owned item corrupt: {}, {}", item.id, *corruption));
      continue;
    }
    try {
      ApplyOwnedItem(item, canvas);
    } catch (const std::exception& failure) {
      // A real purchase stays owned: the screen, not the save, is wrong.
      report += fmt::format("Owned item not shown: {}, {}.\n", item.id, failure.what());
      services.log.Write(fmt::format("Owned item not shown: {}, {}", item.id, failure.what()));
    }
  }
  // The announcement also appears when entries merely could not be shown, but then nothing is
  // erased and nothing is saved.
  if (!report.empty()) {
    if (!corrupt.empty()) {
      std::erase_if(state.ownedItems,
                    [&corrupt](const OwnedItem& item) { return std::ranges::find(corrupt, &item) != corrupt.end(); });
      report += "\nDeleted corrupt owned items!";
    }
    GameObject& announcement = canvas.Find(BUG_ANNOUNCEMENT);
    announcement.Find(BUG_ANNOUNCEMENT_TEXT).Get<platform::Text>().text = report;
    announcement.SetActive(true);
    if (!corrupt.empty()) game::Save("Saving deleted corrupted items");
  }

  // Each finishing step is guarded on its own, so that the ones after it still run.
  auto guarded = [&services](std::string_view label, void (*step)()) {
    try {
      step();
    } catch (const std::exception& failure) {
      services.log.Write(fmt::format("{} catched: {}", label, failure.what()));
    }
  };
  // Runs after the loop because it overrides objects by combinations of entries, which a single
  // entry cannot decide. The pose steps likewise need the copies the loop made, and the mouth step
  // comes last so that it replaces whichever mouth the costumes left on show.
  guarded("SpecialBehaviorUnlockedItems", &Store::SpecialBehaviorUnlockedItems);
  RandomiseCatPoses();
  RandomiseDogPoses();
  guarded("OverrideBunnyMouthAtLowHealth", &Store::OverrideBunnyMouthAtLowHealth);
}

// Any action other than "show" hides the default object. Entries outside a group, or whose
// category maps to no room, are ignored.
void Store::MultipleUnlockableDefaultItemShowHideOptions(const OwnedItem& unlockableItem, std::string_view action) {
  if (!unlockableItem.isMultipleUnlockable) return;
  const auto room = RoomOfCategory(unlockableItem.category);
  if (!room) return;
  Room(game::Canvas(), *room)
      .Find("Background")
      .Find(unlockableItem.multipleUnlockableGroup)
      .Find("default")
      .SetActive(action == "show");
}

// Only entries in the owned list are considered, so the objects of an item that is not owned are
// left as they are.
void Store::SpecialBehaviorUnlockedItems() {
  GameObject& canvas = game::Canvas();
  GameObject& garden = canvas.Find(GARDEN_BACKGROUND);
  GameObject& livingRoom = canvas.Find(LIVING_ROOM_BACKGROUND);
  GameObject& bedroomFilter = canvas.Find(BEDROOM_FILTER);
  const std::vector<OwnedItem>& owned = game::SavedGame().ownedItems;
  for (const OwnedItem& item : owned) {
    if (item.id == "gardentheme1") {
      garden.Find(GARDEN_SNOW).SetActive(item.visible);
    } else if (item.id == "remote0") {
      GameObject& tvOn = livingRoom.Find(LIVING_ROOM_TV_ON);
      // Off first, then on only if both the remote and the television are visible: remote0 visible
      // with tv1 hidden gives a dark screen.
      tvOn.SetActive(false);
      const OwnedItem* tv = FirstOwned(owned, "tv1");
      if (item.visible && tv && tv->visible) tvOn.SetActive(true);
    } else if (item.id == "nighttime0") {
      bedroomFilter.Find(BEDROOM_NIGHTTIME).SetActive(item.visible);
      // The lights in the filter need both items visible, so hiding nighttime0 also turns them
      // off. Without an owned stringlights0 their object is not touched.
      if (const OwnedItem* lights = FirstOwned(owned, "stringlights0"))
        bedroomFilter.Find(BEDROOM_STRING_LIGHTS).SetActive(item.visible && lights->visible);
    }
  }
}

void Store::RandomiseCatPoses() { RandomisePoses("cat", CAT_COUNT, "Random cat poses catched"); }

void Store::RandomiseDogPoses() { RandomisePoses("dog", DOG_COUNT, "Random dog poses catched"); }

void Store::OverrideBunnyMouthAtLowHealth() {
  const State& state = game::SavedGame();
  // The limit is inclusive: health 30 shows the sick mouth, 31 does not, and vacation mode keeps
  // it away at any health.
  if (state.vacationMode || state.health > 30) return;
  GameObject& mouths = game::Canvas().Find(MOUTHS);
  // Clears the whole group first, so the sick mouth is the only one left showing.
  for (const auto& child : mouths.Children()) child->SetActive(false);
  mouths.Find(SICK_MOUTH).SetActive(true);
}

}  // namespace tidewell

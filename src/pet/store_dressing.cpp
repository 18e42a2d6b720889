// Dressing the rooms and the pet from the owned items: static members of Store.
#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/main.h"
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
#include "settings/settings.h"

namespace tidewell {

using platform::GameObject;

namespace {

constexpr int CAT_COUNT = 10;
constexpr int DOG_COUNT = 5;
constexpr int POSE_COUNT = 4;

GameObject& Room(GameObject& canvas, int room) { return canvas.Find("Rooms").Find(RoomObjectName(room)); }

// Why the catalogue does not back an entry, which makes it corrupt: its id is
// unknown, or it claims another kind of item than the catalogue's row. None
// for a sound entry.
std::optional<std::string_view> CorruptionOf(const OwnedItem& item) {
  const StoreItem* row = Store::FindItem(item.id);
  if (!row) return "no item of the store has this id";
  if (row->isSingleUnlockable != item.isSingleUnlockable || row->isMultipleUnlockable != item.isMultipleUnlockable ||
      row->isDraggable != item.isDraggable || row->isBunnyCostume != item.isBunnyCostume)
    return "the store sells it as another kind of item";
  return std::nullopt;
}

// The saved position's room; one the store never stores goes to the bedroom.
int PlacedRoom(const OwnedItem& item) {
  return item.draggableRoom >= 0 && item.draggableRoom < ROOM_COUNT ? item.draggableRoom : Main::BEDROOM;
}

void TurnPet(GameObject& bunny, float degrees) { bunny.Get<platform::RectTransform>().rotation = degrees; }

// Shows one owned entry in the rooms or on the pet. Throws SceneError when a
// screen object it names is missing.
void ApplyOwnedItem(const OwnedItem& item, GameObject& canvas) {
  if (const auto room = RoomOfCategory(item.category)) {
    GameObject& background = Room(canvas, *room).Find("Background");
    GameObject& holder = item.multipleUnlockableGroup.empty() ? background : background.Find(item.multipleUnlockableGroup);
    holder.Find(item.id).SetActive(item.visible);
  } else if (item.category == "carrots" && item.visible && item.isDraggable) {
    GameObject& placeable = canvas.Find("Rooms/DraggablesBucket").Find(item.id);
    GameObject& holder = Room(canvas, PlacedRoom(item)).Find("Draggables");
    GameObject& copy = canvas.GetScene().Instantiate(placeable, holder);
    copy.SetName(item.id);
    auto& rect = copy.Get<platform::RectTransform>();
    rect.localPosition = {item.draggableX, item.draggableY};
    rect.rotation = 0;
    copy.SetActive(true);
  } else if (item.category == "carrots" && item.visible && item.isBunnyCostume) {
    GameObject& bunny = canvas.Find("Bunny");
    if (item.bunnyCostumeCategory == "pose") {
      if (item.id == SLEEPING_POSE) TurnPet(bunny, 90);
    } else {
      WearCostume(bunny, item.bunnyCostumeCategory, item.id);
    }
  }
  if (item.isMultipleUnlockable && item.visible) Store::MultipleUnlockableDefaultItemShowHideOptions(item, "hide");
}

const OwnedItem* FirstOwned(const std::vector<OwnedItem>& items, std::string_view id) {
  const auto found = std::ranges::find(items, id, &OwnedItem::id);
  return found == items.end() ? nullptr : &*found;
}

void RandomisePoses(std::string_view animal, int count, std::string_view failureLabel) {
  GameObject& canvas = Main::Canvas();
  platform::Services& services = Main::Services();
  for (int i = 0; i < count; ++i) {
    try {
      const std::string name = fmt::format("{}{}", animal, i);
      std::array<GameObject*, ROOM_COUNT> copies{};
      for (int room = 0; room < ROOM_COUNT; ++room) copies[room] = Room(canvas, room).Find("Draggables").TryFind(name);
      for (GameObject* copy : copies) {
        if (!copy) continue;
        for (const auto& child : copy->Children()) child->SetActive(false);
        copy->Find(fmt::format("pose{}", services.random.Range(1, POSE_COUNT + 1))).SetActive(true);
      }
    } catch (const std::exception& failure) {
      services.log.Write(fmt::format("{}\n{}", failureLabel, failure.what()));
    }
  }
}

}  // namespace

void Store::DisplayOwnedItems() {
  GameObject& canvas = Main::Canvas();
  platform::Scene& scene = canvas.GetScene();
  platform::Services& services = Main::Services();
  State& state = *Main::state;

  // Gone at once, not at the end of the frame: the copies made below take the same names.
  for (int room = 0; room < ROOM_COUNT; ++room) {
    GameObject& placed = Room(canvas, room).Find("Draggables");
    while (!placed.Children().empty()) scene.DestroyImmediate(*placed.Children().back());
  }
  GameObject& bunny = canvas.Find("Bunny");
  BareCostumeLayers(bunny);
  TurnPet(bunny, 0);

  std::vector<const OwnedItem*> corrupt;
  std::string report;
  for (const OwnedItem& item : state.ownedItems) {
    if (const auto corruption = CorruptionOf(item)) {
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
  if (!report.empty()) {
    if (!corrupt.empty()) {
      std::erase_if(state.ownedItems,
                    [&corrupt](const OwnedItem& item) { return std::ranges::find(corrupt, &item) != corrupt.end(); });
      report += "\nDeleted corrupt owned items!";
    }
    GameObject& announcement = canvas.Find("BugAnnouncement");
    announcement.Find("Desc").Get<platform::Text>().text = report;
    announcement.SetActive(true);
    if (!corrupt.empty()) Main::Save("Saving deleted corrupted items");
  }

  // Each finishing step is guarded on its own, so that the ones after it still run.
  auto guarded = [&services](std::string_view label, void (*step)()) {
    try {
      step();
    } catch (const std::exception& failure) {
      services.log.Write(fmt::format("{} catched: {}", label, failure.what()));
    }
  };
  guarded("SpecialBehaviorUnlockedItems", &Store::SpecialBehaviorUnlockedItems);
  RandomiseCatPoses();
  RandomiseDogPoses();
  guarded("OverrideBunnyMouthAtLowHealth", &Store::OverrideBunnyMouthAtLowHealth);
  // Last, so that the copies made above get the current drag switch.
  Settings::UpdateDragScriptsInteractability();
}

void Store::MultipleUnlockableDefaultItemShowHideOptions(const OwnedItem& unlockableItem, std::string_view action) {
  if (!unlockableItem.isMultipleUnlockable) return;
  const auto room = RoomOfCategory(unlockableItem.category);
  if (!room) return;
  Room(Main::Canvas(), *room)
      .Find("Background")
      .Find(unlockableItem.multipleUnlockableGroup)
      .Find("default")
      .SetActive(action == "show");
}

void Store::SpecialBehaviorUnlockedItems() {
  GameObject& canvas = Main::Canvas();
  GameObject& garden = Room(canvas, Main::GARDEN).Find("Background");
  GameObject& livingRoom = Room(canvas, Main::LIVINGROOM).Find("Background");
  GameObject& bedroomFilter = canvas.Find("RoomFilters/Bedroom");
  const std::vector<OwnedItem>& owned = Main::state->ownedItems;
  for (const OwnedItem& item : owned) {
    if (item.id == "gardentheme1") {
      garden.Find("snow").SetActive(item.visible);
    } else if (item.id == "remote0") {
      GameObject& tvOn = livingRoom.Find("tv1On");
      tvOn.SetActive(false);
      const OwnedItem* tv = FirstOwned(owned, "tv1");
      if (item.visible && tv && tv->visible) tvOn.SetActive(true);
    } else if (item.id == "nighttime0") {
      bedroomFilter.Find("nighttime0").SetActive(item.visible);
      if (const OwnedItem* lights = FirstOwned(owned, "stringlights0"))
        bedroomFilter.Find("stringlights0").SetActive(item.visible && lights->visible);
    }
  }
}

void Store::RandomiseCatPoses() { RandomisePoses("cat", CAT_COUNT, "Random cat poses catched"); }

void Store::RandomiseDogPoses() { RandomisePoses("dog", DOG_COUNT, "Random dog poses catched"); }

void Store::OverrideBunnyMouthAtLowHealth() {
  const State& state = *Main::state;
  if (state.vacationMode || state.health > 30) return;
  GameObject& mouths = Main::Canvas().Find("Bunny/Mouths");
  for (const auto& child : mouths.Children()) child->SetActive(false);
  mouths.Find("sick").SetActive(true);
}

}  // namespace tidewell

// The four rooms with their art, dirty items, level furniture and catalogue
// items, and the light laid over each room.
#include <array>
#include <string>
#include <string_view>

#include "core/clicker_rules.h"
#include "dressing_screen_data.h"
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

struct RoomLook {
  std::string_view sprite;
  std::string_view filter;  // the room's light, laid over the pet and the items
};
constexpr std::array<RoomLook, ROOM_COUNT> ROOM_LOOKS{{
    {"rooms/bedroom", "FFB0701A"},
    {"rooms/garden", "FFF3B014"},
    {"rooms/kitchen", "FFD08014"},
    {"rooms/living_room", "B090FF14"},
}};

// The kinds of mess each room has, drawn in turn by its dirty items.
constexpr std::array<std::array<std::string_view, 4>, ROOM_COUNT> DIRT_KINDS{{
    {"dust", "paper", "sock", "crumbs"},
    {"weeds", "leaves", "mud", "twigs"},
    {"spill", "crumbs", "plate", "peel"},
    {"dust", "wrapper", "stain", "crumbs"},
}};

// Dirty items are spread over the room in a grid of five columns.
Json DirtyItem(int item, int room, int indexInRoom) {
  Json dirt = Object(std::to_string(item));
  dirt["active"] = false;
  const float x = -360.0f + static_cast<float>(indexInRoom % 5) * 180.0f;
  const float y = 330.0f - static_cast<float>(indexInRoom / 5 % 6) * 180.0f;
  dirt["rect"] = Rect(x, y, 130, 90);
  const auto& kinds = DIRT_KINDS.at(static_cast<std::size_t>(room));
  dirt["image"] =
      Json{{"sprite", "cleaning/dirt_" + std::string(kinds.at(static_cast<std::size_t>(item) % kinds.size()))}};
  return dirt;
}

Json Furniture(std::string_view name, float x, float y) {
  Json piece = Object(name);
  piece["active"] = false;
  piece["rect"] = Rect(x, y, 200, 120);
  piece["image"] = Json{{"sprite", "furniture/" + std::string(name)}};
  return piece;
}

// The level furniture of a room, with parent objects for nested paths ("seeds/seeds0").
void AddLevelFurniture(Json& background, std::string_view room) {
  int placed = 0;
  for (const LevelFurniture& furniture : LevelFurnitureTable()) {
    if (furniture.room != room) continue;
    const float x = -380.0f + static_cast<float>(placed % 4) * 250.0f;
    const float y = -380.0f - static_cast<float>(placed / 4) * 150.0f;
    ++placed;
    const std::size_t slash = furniture.path.find('/');
    if (slash == std::string_view::npos) {
      background["children"].push_back(Furniture(furniture.path, x, y));
      continue;
    }
    const std::string_view parentName = furniture.path.substr(0, slash);
    Json* parent = nullptr;
    for (Json& child : background["children"])
      if (child["name"] == parentName) parent = &child;
    if (!parent) {
      Json group = Object(parentName);
      group["rect"] = Stretch();
      group["children"] = Json::array();
      background["children"].push_back(std::move(group));
      parent = &background["children"].back();
    }
    (*parent)["children"].push_back(Furniture(furniture.path.substr(slash + 1), x, y));
  }
}

Json Room(int room) {
  const RoomLook& look = ROOM_LOOKS.at(static_cast<std::size_t>(room));
  // The room's picture sits at the bottom of the screen; the background spans
  // the whole canvas so that its children share the clicker's frame.
  Json art = Object("art");
  art["rect"] = Rect(0, -310, 1080, 1300);
  art["image"] = Json{{"sprite", look.sprite}};

  Json items = Object("ITEMSTOCLEAN");
  items["rect"] = Stretch();
  items["children"] = Json::array();
  int indexInRoom = 0;
  for (int item = 0; item < LIVINGROOM_MAXLEVEL; ++item)
    if (RoomOfDirtyItem(item) == room) items["children"].push_back(DirtyItem(item, room, indexInRoom++));

  Json after100 = Object("ITEMSTOCLEANAFTER100");
  after100["active"] = false;
  after100["rect"] = Stretch();
  after100["children"] = Json::array();
  for (int item = 0; item < DIRTY_ITEMS_AFTER_100; ++item)
    after100["children"].push_back(DirtyItem(item, room, 2 * item + 6));

  Json background = Object("Background");
  background["rect"] = Stretch();
  background["children"] = Json::array({std::move(art)});
  AddLevelFurniture(background, RoomObjectName(room));
  dressing::AddRoomItems(background, room);
  background["children"].push_back(std::move(items));
  background["children"].push_back(std::move(after100));

  Json roomObject = Object(RoomObjectName(room));
  roomObject["active"] = room == 0;
  roomObject["rect"] = Stretch();
  roomObject["children"] = Json::array({std::move(background), dressing::Draggables()});
  return roomObject;
}

Json Rooms() {
  Json rooms = Object("Rooms");
  rooms["rect"] = Stretch();
  rooms["children"] = Json::array();
  for (int room = 0; room < ROOM_COUNT; ++room) rooms["children"].push_back(Room(room));
  rooms["children"].push_back(dressing::DraggablesBucket());
  return rooms;
}

Json RoomFilters() {
  Json filters = Object("RoomFilters");
  filters["rect"] = Stretch();
  filters["children"] = Json::array();
  for (int room = 0; room < ROOM_COUNT; ++room) {
    Json filter = Object(RoomObjectName(room));
    filter["active"] = room == 0;
    filter["rect"] = Stretch();
    filter["image"] = Shape(ROOM_LOOKS.at(static_cast<std::size_t>(room)).filter);
    if (RoomObjectName(room) == "Bedroom") dressing::AddBedroomFilters(filter);
    filters["children"].push_back(std::move(filter));
  }
  return filters;
}

}  // namespace

GeneratedFiles RoomsScreen() { return {{"rooms.json", Rooms()}, {"room_filters.json", RoomFilters()}}; }

}  // namespace tidewell::panels

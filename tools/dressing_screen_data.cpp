/*
 * Turns the expanded store catalogue into screen objects, choosing items by room category, by
 * whether they can be dragged, and by costume slot. An item's id serves both as its object name
 * and as part of its sprite path, so the art files must follow the ids. Most pieces start hidden,
 * and the "default" entries stand for the state in which nothing is chosen. Some functions return
 * a new subtree, while others change the Json they are given. They share no state, and the order
 * of children matters throughout because it is the drawing order.
 */
#include "dressing_screen_data.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/main.h"
#include "habits/daily_checkin_rules.h"
#include "pet/costume_slots.h"
#include "pet/room_categories.h"
#include "pet/store_catalogue.h"
#include "screen_kit.h"

namespace tidewell::dressing {
namespace {

using namespace screen_kit;

// A piece drawn with a sprite of the app's art; hidden until shown.
Json SpritePiece(std::string_view name, std::string_view sprite, float x, float y, float w, float h) {
  Json piece = Object(name);
  piece["active"] = false;
  piece["rect"] = Rect(x, y, w, h);
  piece["image"] = Json{{"sprite", sprite}};
  return piece;
}

// The store's picture of a catalogue item, which also stands for it in its room.
std::string ItemSprite(std::string_view id) { return "items/" + std::string(id); }

// Returns a fresh vector on each call. Callers that keep pointers to its items must first store it
// in a local that outlives them.
std::vector<StoreItem> Catalogue() { return ExpandStoreCatalogue(); }

// --- Rooms ------------------------------------------------------------------------------

// Groups line the wall; single items stand in rows below them.
constexpr float GROUP_TOP = 640;
// Leaves room for two rows of groups. The second is centred at 510 and ends at 450, and the first
// row of singles begins at 440. A ninth group would start a third row at 380, on top of the
// singles.
constexpr float SINGLE_TOP = 390;

// Every alternative of a group gets the same place, since they replace one another there. The
// place follows from the group's index, four to a row: index 5 gives x -130 and y 510. The holder
// is stretched, so these coordinates count from the background's centre.
void AddGroup(Json& background, std::string_view group, const std::vector<const StoreItem*>& items, int index) {
  const float x = -390.0f + static_cast<float>(index % 4) * 260.0f;
  const float y = GROUP_TOP - static_cast<float>(index / 4) * 130.0f;
  Json holder = Object(group);
  holder["rect"] = Stretch();
  Json fallback = Object("default");  // the bare wall: nothing of the group is there yet
  fallback["rect"] = Rect(x, y, 120, 120);
  holder["children"] = Json::array({std::move(fallback)});
  for (const StoreItem* item : items)
    holder["children"].push_back(SpritePiece(item->id, ItemSprite(item->id), x, y, 120, 120));
  background["children"].push_back(std::move(holder));
}

void AddSpecialObjects(Json& background, int room) {
  if (room == Main::GARDEN) {
    background["children"].push_back(SpritePiece("snow", "rooms/snow", 0, -310, 1080, 1300));
  } else if (room == Main::LIVINGROOM) {
    // The glow of a switched-on television, over the tv group's place.
    background["children"].push_back(SpritePiece("tv1On", "rooms/tv_on", 0, 0, 120, 120));
  }
}

}  // namespace

// A room outside the category table throws from at(). That includes negative values, which become
// very large when cast to size_t.
void AddRoomItems(Json& background, int room) {
  const std::string_view category = ROOM_CATEGORIES.at(static_cast<std::size_t>(room));
  const std::vector<StoreItem> catalogue = Catalogue();
  // Keeps the groups in the order the catalogue first names them. The map alone would sort them by
  // name, and since the index sets the place on the wall, the order here decides the layout.
  std::vector<std::string> groups;
  // Holds pointers into `catalogue`, which must therefore not be changed or destroyed while the
  // groups and singles are in use.
  std::map<std::string, std::vector<const StoreItem*>> byGroup;
  std::vector<const StoreItem*> singles;
  for (const StoreItem& item : catalogue) {
    if (item.category != category) continue;
    if (item.multipleUnlockableGroup.empty()) {
      singles.push_back(&item);
      continue;
    }
    // The test has to come before the next line, because operator[] creates the entry and the
    // group would then never be listed.
    if (!byGroup.contains(item.multipleUnlockableGroup)) groups.push_back(item.multipleUnlockableGroup);
    byGroup[item.multipleUnlockableGroup].push_back(&item);
  }
  for (std::size_t i = 0; i < groups.size(); ++i)
    AddGroup(background, groups[i], byGroup[groups[i]], static_cast<int>(i));
  // Six to a row: single number 7, counted from 0, lands at x -252 and y 280.
  for (std::size_t i = 0; i < singles.size(); ++i) {
    const float x = -420.0f + static_cast<float>(i % 6) * 168.0f;
    const float y = SINGLE_TOP - static_cast<float>(i / 6) * 110.0f;
    background["children"].push_back(SpritePiece(singles[i]->id, ItemSprite(singles[i]->id), x, y, 100, 100));
  }
  AddSpecialObjects(background, room);
}

Json Draggables() {
  Json holder = Object("Draggables");
  holder["rect"] = Stretch();
  holder["children"] = Json::array();
  return holder;
}

// All measures scale with `size`. At 150 the number's box is 75 by 24, centred 30 below the
// middle, with text of size 19.5. The plaque and its metals come from SpritePiece and so start
// hidden, each needing to be switched on.
Json PerfectAttendancePlaque(std::string_view name, float size) {
  Json plaque = SpritePiece(name, ItemSprite(checkin::PLAQUE_ID), 0, 0, size, size);
  Json metals = Object("metals");
  metals["rect"] = Stretch();
  metals["children"] = Json::array();
  for (std::string_view metal : checkin::METALS) {
    metals["children"].push_back(SpritePiece(metal, "plaques/" + std::string(metal), 0, 0, size, size));
  }
  // The number sits on the plaque's plate, below its medal.
  Json days = screen_kit::Label("DaysText", screen_kit::Rect(0, -size * 0.2f, size * 0.5f, size * 0.16f), "",
                                {.size = size * 0.13f, .bold = true});
  // The order puts the metal over the plain plaque, the number over the metal and the sparkles
  // over both.
  plaque["children"] = Json::array(
      {std::move(metals), std::move(days), SpritePiece("sparkles", "plaques/sparkles", 0, 0, size, size)});
  return plaque;
}

Json DraggablesBucket() {
  Json bucket = Object("DraggablesBucket");
  bucket["rect"] = Stretch();
  bucket["children"] = Json::array();
  for (const StoreItem& item : Catalogue()) {
    if (!item.isDraggable) continue;
    // Pets are recognised by the start of their id alone. Any draggable item whose id begins with
    // "cat" or "dog" loses its single picture and needs four pose sprites.
    const bool pet = item.id.starts_with("cat") || item.id.starts_with("dog");
    Json placeable = item.id == checkin::PLAQUE_ID ? PerfectAttendancePlaque(item.id, 150)
                                                   : SpritePiece(item.id, ItemSprite(item.id), 0, 0, 150, 150);
    placeable["behaviours"] = Json::array({"DraggableDrag"});
    if (pet) {
      // Sitting, sleeping, playing, stretching: the copy shows one of them.
      placeable.erase("image");
      placeable["children"] = Json::array();
      for (int pose = 1; pose <= 4; ++pose) {
        Json look =
            SpritePiece("pose" + std::to_string(pose), fmt::format("pets/{}_pose{}", item.id, pose), 0, 0, 150, 150);
        // Overrides the hidden state from SpritePiece for the first pose, so a copy shows exactly
        // one look as soon as the pet itself is shown.
        look["active"] = pose == 1;
        placeable["children"].push_back(std::move(look));
      }
    }
    bucket["children"].push_back(std::move(placeable));
  }
  return bucket;
}

namespace {

Json Costume(std::string_view id) {
  return SpritePiece(id, "costumes/" + std::string(id), 0, 0, COSTUME_FRAME, COSTUME_FRAME);
}

// A look of the pet itself, drawn in the pet's rectangle.
Json PetLook(std::string_view name, std::string_view sprite) {
  // The zero rectangle is a placeholder that the next line replaces.
  Json look = SpritePiece(name, sprite, 0, 0, 0, 0);
  look["rect"] = Stretch();
  return look;
}

// Fills a layer with its fixed looks first, then with the costumes of every slot assigned to it,
// in slot order and within a slot in catalogue order. A layer that no slot names still gets its
// holder, so the pet's structure does not depend on what the store sells.
Json Layer(std::string_view layer, const std::vector<StoreItem>& catalogue) {
  Json holder = Object(layer);
  holder["rect"] = Stretch();
  holder["children"] = Json::array();
  if (layer == "Skins") {
    Json bare = Object("default");  // the pet's own fur shows through
    bare["rect"] = Stretch();
    holder["children"].push_back(std::move(bare));
  } else if (layer == "Mouths") {
    Json bare = PetLook("default", "bunny/mouth");  // the pet's own mouth
    // PetLook starts hidden, but the pet needs a mouth before any costume is chosen.
    bare["active"] = true;
    holder["children"].push_back(std::move(bare));
    holder["children"].push_back(PetLook("sick", "bunny/mouth_sick"));
    holder["children"].push_back(PetLook("talking", "bunny/mouth_talking"));  // while the pet speaks
  } else if (layer == "Effects") {
    holder["children"].push_back(Costume(RARE_SKIN_SPARKLES));
  }
  for (const CostumeSlot& slot : COSTUME_SLOTS) {
    if (slot.layer != layer) continue;
    for (const StoreItem& item : catalogue)
      if (item.isBunnyCostume && item.bunnyCostumeCategory == slot.slot) holder["children"].push_back(Costume(item.id));
  }
  return holder;
}

}  // namespace

// Rebuilds the pet's child list from back to front: auras and capes behind everything, clothes
// straight after the body, face pieces straight after the eyes, and hats, hand items and effects
// on top. Other parts keep their relative order. Calling it twice on one pet would add the layers
// again.
void AddCostumeLayers(Json& bunny) {
  const std::vector<StoreItem> catalogue = Catalogue();
  auto layers = [&catalogue](std::initializer_list<std::string_view> names) {
    Json added = Json::array();
    for (std::string_view name : names) added.push_back(Layer(name, catalogue));
    return added;
  };
  Json children = layers({"Auras", "Capes"});
  bool hasBody = false, hasEyes = false;
  for (Json& part : bunny["children"]) {
    // Copied out before the part is moved on the next line, since a moved-from Json no longer
    // holds its name.
    const std::string name = part["name"].get<std::string>();
    children.push_back(std::move(part));
    // The eyes layer is the pet's own: its looks blink.
    Json after = name == "Body"   ? layers({"Skins", "Outfits", "Necklaces"})
                 : name == "Eyes" ? layers({"Eyebrows", "Glasses", "Cheeks", "Mustaches", "Mouths"})
                                  : Json::array();
    hasBody |= name == "Body";
    hasEyes |= name == "Eyes";
    for (Json& layer : after) children.push_back(std::move(layer));
  }
  // Without both anchors the layers tied to them would be missing, so this stops with an error. By
  // then the parts have been moved out of `bunny`, which must not be used after the throw.
  if (!hasBody || !hasEyes) throw std::logic_error("the pet needs its \"Body\" and \"Eyes\" to be dressed");
  for (Json& layer : layers({"Hats", "LeftHand", "Effects"})) children.push_back(std::move(layer));
  bunny["children"] = std::move(children);
}

// Replaces any children the filter already had. The night shade starts hidden like the lights, and
// comes first so that the lights are drawn over it.
void AddBedroomFilters(Json& bedroomFilter) {
  Json night = Object("nighttime0");
  night["active"] = false;
  night["rect"] = Stretch();
  night["image"] = Shape("1B2A5A66");
  // The shade covers the whole room, so it must let taps through to what lies beneath; the lights
  // do the same.
  night["image"]["catchesPointer"] = false;
  Json lights = SpritePiece("stringlights0", "rooms/string_lights", 0, 860, 1080, 80);
  lights["image"]["catchesPointer"] = false;
  bedroomFilter["children"] = Json::array({std::move(night), std::move(lights)});
}

}  // namespace tidewell::dressing

#include "dressing_screen_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/main.h"
#include "pet/costume_slots.h"
#include "pet/room_categories.h"
#include "pet/store_catalogue.h"
#include "screen_kit.h"

namespace tidewell::dressing {
namespace {

using namespace screen_kit;

// Soft colours in the app's flat style; an item keeps its colour from build to build.
constexpr std::array<std::string_view, 10> PALETTE{"F7B7A3", "F9D78C", "B8E0A8", "A8D8EA", "C9B6E4",
                                                    "F4A6C0", "E8C4A0", "9FD3C7", "FFCF9E", "D7C0AE"};
// Skins named after a colour wear that colour.
const std::map<std::string, std::string, std::less<>> SKIN_COLORS{
    {"redskin", "F28B82"},    {"yellowskin", "FDE68A"}, {"greenskin", "A7E3A1"},     {"purpleskin", "C4A7E7"},
    {"blueskin", "9CC7F2"},   {"cyanskin", "9EEBEB"},   {"tanskin", "E6C39A"},       {"beigeskin", "F1E3C8"},
    {"offwhiteskin", "F5F0E6"}, {"blackskin", "4A4A4A"}, {"orangeskin", "F8B26A"},    {"brownskin", "A9745A"},
    {"pinkskin", "F6B8CF"},   {"goldskin", "E8C55A"},   {"rosegoldSkin", "E9B4A4"},  {"ghostSkin", "FFFFFFB0"},
    {"cosmicSkin", "3D3573"}, {"rainbowSkin", "F7C6E0"}, {"holographicSkin", "CDE7F7"}};

std::string_view ColorOf(std::string_view id) {
  std::uint32_t hash = 2166136261u;  // FNV-1a: stable across compilers, unlike std::hash
  for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return PALETTE.at(hash % PALETTE.size());
}

Json Text(std::string_view text, float size, std::string_view color = palette::TEXT) {
  return Json{{"text", text}, {"color", color}, {"size", size}, {"bold", false}};
}

// A piece drawn with a sprite of the app's art, tinted; hidden until shown.
// Room furniture and placed items keep their name as a small caption.
Json SpritePiece(std::string_view name, std::string_view sprite, float x, float y, float w, float h,
                 std::string_view color, bool captioned) {
  Json piece = Object(name);
  piece["active"] = false;
  piece["rect"] = Rect(x, y, w, h);
  piece["image"] = Json{{"sprite", sprite}, {"color", color}};
  if (captioned) {
    Json label = Object("label");
    label["rect"] = Rect(0, 0, w, h);
    label["text"] = Text(name, 20);
    piece["children"] = Json::array({std::move(label)});
  }
  return piece;
}

// A look drawn as glyphs, hidden until shown.
Json Glyphs(std::string_view name, std::string_view glyphs, float x, float y, float w, float h, float size,
            std::string_view color = palette::TEXT) {
  Json look = Object(name);
  look["active"] = false;
  look["rect"] = Rect(x, y, w, h);
  look["text"] = Text(glyphs, size, color);
  return look;
}

std::vector<StoreItem> Catalogue() { return ExpandStoreCatalogue(); }

// --- Rooms ------------------------------------------------------------------------------

// Groups line the wall; single items stand in rows below them.
constexpr float GROUP_TOP = 640;
constexpr float SINGLE_TOP = 390;

void AddGroup(Json& background, std::string_view group, const std::vector<const StoreItem*>& items, int index) {
  const float x = -390.0f + static_cast<float>(index % 4) * 260.0f;
  const float y = GROUP_TOP - static_cast<float>(index / 4) * 130.0f;
  Json holder = Object(group);
  holder["rect"] = Stretch();
  Json fallback = Object("default");  // the bare wall: nothing of the group is there yet
  fallback["rect"] = Rect(x, y, 220, 100);
  holder["children"] = Json::array({std::move(fallback)});
  for (const StoreItem* item : items)
    holder["children"].push_back(SpritePiece(item->id, "dressing/furniture", x, y, 220, 100, ColorOf(item->id), true));
  background["children"].push_back(std::move(holder));
}

void AddSpecialObjects(Json& background, int room) {
  if (room == Main::GARDEN) {
    Json snow = Glyphs("snow", "❄   ❅   ❆   ❄   ❅   ❆", 0, 600, 1000, 400, 64, "FFFFFFE6");
    snow["image"] = Shape("FFFFFF40");
    background["children"].push_back(std::move(snow));
  } else if (room == Main::LIVINGROOM) {
    // The glow of a switched-on television, over the tv group's place.
    background["children"].push_back(Glyphs("tv1On", "▶ on", 0, 0, 220, 100, 36, "3A78C2"));
    background["children"].back()["image"] = Shape("BFE4FFCC", 24);
  }
}

}  // namespace

void AddRoomItems(Json& background, int room) {
  const std::string_view category = ROOM_CATEGORIES.at(static_cast<std::size_t>(room));
  const std::vector<StoreItem> catalogue = Catalogue();
  std::vector<std::string> groups;
  std::map<std::string, std::vector<const StoreItem*>> byGroup;
  std::vector<const StoreItem*> singles;
  for (const StoreItem& item : catalogue) {
    if (item.category != category) continue;
    if (item.multipleUnlockableGroup.empty()) {
      singles.push_back(&item);
      continue;
    }
    if (!byGroup.contains(item.multipleUnlockableGroup)) groups.push_back(item.multipleUnlockableGroup);
    byGroup[item.multipleUnlockableGroup].push_back(&item);
  }
  for (std::size_t i = 0; i < groups.size(); ++i) AddGroup(background, groups[i], byGroup[groups[i]], static_cast<int>(i));
  for (std::size_t i = 0; i < singles.size(); ++i) {
    const float x = -420.0f + static_cast<float>(i % 6) * 168.0f;
    const float y = SINGLE_TOP - static_cast<float>(i / 6) * 110.0f;
    background["children"].push_back(
        SpritePiece(singles[i]->id, "dressing/furniture", x, y, 150, 90, ColorOf(singles[i]->id), true));
  }
  AddSpecialObjects(background, room);
}

Json Draggables() {
  Json holder = Object("Draggables");
  holder["rect"] = Stretch();
  holder["children"] = Json::array();
  return holder;
}

Json DraggablesBucket() {
  Json bucket = Object("DraggablesBucket");
  bucket["rect"] = Stretch();
  bucket["children"] = Json::array();
  for (const StoreItem& item : Catalogue()) {
    if (!item.isDraggable) continue;
    const bool cat = item.id.starts_with("cat");
    const bool dog = item.id.starts_with("dog");
    Json placeable = SpritePiece(item.id, "dressing/placeable", 0, 0, 160, 130, ColorOf(item.id), !(cat || dog));
    if (cat || dog) {
      // Sitting, sleeping, playing, stretching: the copy shows one of them.
      placeable.erase("image");
      placeable["children"] = Json::array();
      for (int pose = 1; pose <= 4; ++pose) {
        Json look = SpritePiece("pose" + std::to_string(pose),
                                fmt::format("dressing/{}_pose{}", cat ? "cat" : "dog", pose), 0, 0, 160, 130,
                                ColorOf(item.id), false);
        look["active"] = pose == 1;
        placeable["children"].push_back(std::move(look));
      }
    }
    bucket["children"].push_back(std::move(placeable));
  }
  return bucket;
}

namespace {

// Where and how each layer draws a costume on the 300 x 360 pet (its head
// is centred 19 units above the middle, its belly 97 below).
struct LayerLook {
  std::string_view layer;
  float x, y, w, h;
  std::string_view sprite;  // empty: drawn as glyphs
};
constexpr std::array<LayerLook, 13> LAYER_LOOKS{{
    {"Auras", 0, -10, 380, 420, "dressing/aura"},
    {"Capes", 0, -60, 420, 200, "dressing/wings"},
    {"Skins", 0, 0, 300, 360, "bunny/body"},
    {"Outfits", 0, -100, 200, 120, "dressing/outfit"},
    {"Necklaces", 0, -42, 170, 38, "dressing/necklace"},
    {"Eyebrows", 0, 52, 190, 34, ""},
    {"Glasses", 0, 30, 200, 56, "dressing/glasses"},
    {"Cheeks", 0, -8, 220, 40, ""},
    {"Mustaches", 0, -22, 150, 36, ""},
    {"Mouths", 0, -30, 110, 40, ""},
    {"Hats", 0, 128, 180, 90, "dressing/hat"},
    {"LeftHand", -125, -90, 90, 90, "dressing/held"},
    {"Effects", 0, 0, 300, 360, ""},
}};

const LayerLook& LookOf(std::string_view layer) {
  for (const LayerLook& look : LAYER_LOOKS)
    if (look.layer == layer) return look;
  throw std::logic_error("no look for the layer " + std::string(layer));
}

// A skin is the pet's own drawing in another colour; other costumes are the
// layer's drawing in the costume's colour.
Json Costume(const LayerLook& look, std::string_view id) {
  if (look.layer == "Skins") {
    const auto named = SKIN_COLORS.find(id);
    Json skin = SpritePiece(id, look.sprite, 0, 0, 0, 0, named == SKIN_COLORS.end() ? ColorOf(id) : named->second, false);
    skin["rect"] = Stretch();
    return skin;
  }
  if (!look.sprite.empty()) return SpritePiece(id, look.sprite, look.x, look.y, look.w, look.h, ColorOf(id), false);
  if (look.layer == "Effects") return Glyphs(id, "✦     ✧     ✦", look.x, 40, look.w, 200, 48, "F2B84B");
  if (look.layer == "Mouths") return Glyphs(id, "◡", look.x, look.y, look.w, look.h, 40, "C0566B");
  if (look.layer == "Cheeks") return Glyphs(id, "◉          ◉", look.x, look.y, look.w, look.h, 30, "F29BB2");
  if (look.layer == "Eyebrows") return Glyphs(id, "⌒      ⌒", look.x, look.y, look.w, look.h, 34, "5A3E35");
  return Glyphs(id, "〰", look.x, look.y, look.w, look.h, 40, "5A3E35");
}

Json Layer(std::string_view layer, const std::vector<StoreItem>& catalogue) {
  const LayerLook& look = LookOf(layer);
  Json holder = Object(layer);
  holder["rect"] = Stretch();
  holder["children"] = Json::array();
  if (layer == "Skins") {
    Json bare = Object("default");  // the pet's own fur shows through
    bare["rect"] = Stretch();
    holder["children"].push_back(std::move(bare));
  } else if (layer == "Mouths") {
    Json bare = Object("default");  // the mouth the pet is drawn with
    bare["rect"] = Rect(look.x, look.y, look.w, look.h);
    holder["children"].push_back(std::move(bare));
    Json sick = Glyphs("sick", "﹏", look.x, look.y, look.w, look.h, 44, "6E9E4F");
    holder["children"].push_back(std::move(sick));
    // Open while the pet speaks, over the mouth it is drawn with.
    holder["children"].push_back(SpritePiece("talking", "bunny/mouth_talking", 0, -21, 54, 30, "FFFFFF", false));
  } else if (layer == "Effects") {
    holder["children"].push_back(Glyphs(RARE_SKIN_SPARKLES, "✧  ✦  ✧  ✦  ✧", 0, 150, 320, 60, 40, "F7D46B"));
  }
  for (const CostumeSlot& slot : COSTUME_SLOTS) {
    if (slot.layer != layer) continue;
    for (const StoreItem& item : catalogue)
      if (item.isBunnyCostume && item.bunnyCostumeCategory == slot.slot) holder["children"].push_back(Costume(look, item.id));
  }
  return holder;
}

}  // namespace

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
  if (!hasBody || !hasEyes) throw std::logic_error("the pet needs its \"Body\" and \"Eyes\" to be dressed");
  for (Json& layer : layers({"Hats", "LeftHand", "Effects"})) children.push_back(std::move(layer));
  bunny["children"] = std::move(children);
}

void AddBedroomFilters(Json& bedroomFilter) {
  Json night = Object("nighttime0");
  night["active"] = false;
  night["rect"] = Stretch();
  night["image"] = Shape("1B2A5A66");
  Json lights = Glyphs("stringlights0", "•  ◦  •  ◦  •  ◦  •  ◦  •  ◦  •", 0, 860, 1080, 80, 44, "FFD77A");
  bedroomFilter["children"] = Json::array({std::move(night), std::move(lights)});
}

}  // namespace tidewell::dressing

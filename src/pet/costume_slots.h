// The pet's costume slots: which layer of "Canvas/Bunny" a costume of a slot
// is drawn in and what the layer shows bare. The one table the dressing of
// the pet, the store's preview and the leaderboard's copies of the pet share.
#pragma once

#include <array>
#include <string_view>

namespace tidewell::platform {
class GameObject;
}

namespace tidewell {

struct CostumeSlot {
  std::string_view slot;      // OwnedItem.bunnyCostumeCategory, compared exactly
  std::string_view layer;     // child of the pet; empty: the slot has no layer
  std::string_view bareLook;  // the layer's child shown without a costume; empty: none
  bool bareLookHiddenFirst;   // wearing hides the bare look before showing the costume
};

inline constexpr std::array<CostumeSlot, 15> COSTUME_SLOTS{{
    {"hat", "Hats", "", false},
    {"skin", "Skins", "default", false},
    {"lefthand", "LeftHand", "", false},
    {"mouths", "Mouths", "default", false},
    {"outfits", "Outfits", "", false},
    {"glasses", "Glasses", "", false},
    {"auras", "Auras", "", false},
    {"necklaces", "Necklaces", "", false},
    {"eyebrows", "Eyebrows", "", false},
    {"eyes", "Eyes", "normal", true},
    {"capes", "Capes", "", false},
    {"cheeks", "Cheeks", "", false},
    {"mustaches", "Mustaches", "", false},
    {"effects", "Effects", "", false},
    {"pose", "", "", false},
}};

// The order in which a rebuild bares the layers.
inline constexpr std::array<std::string_view, 14> COSTUME_LAYER_RESET_ORDER{
    "Auras", "Effects", "Skins", "Hats",      "Eyes",   "Glasses", "Eyebrows",
    "Outfits", "Necklaces", "Mustaches", "Cheeks", "Mouths", "LeftHand", "Capes"};

// The one costume of the slot "pose" that does something: the sleeping pose.
inline constexpr std::string_view SLEEPING_POSE = "pose0";
// Shown in "Effects" with a month skin or an ultra-rare skin.
inline constexpr std::string_view RARE_SKIN_SPARKLES = "sparkles1";

// The slot's row; null for a slot outside the table (or empty).
const CostumeSlot* FindCostumeSlot(std::string_view slot);

// Hides every child of every layer of `bunny`, then shows the bare looks.
void BareCostumeLayers(platform::GameObject& bunny);

// Shows the costume `id` of `slot` on `bunny` (a layered pet: the pet itself
// or a copy of it), with the rare-skin sparkles. Nothing for a slot without a
// layer or outside the table. Throws SceneError when the layer or the
// costume's child is missing.
void WearCostume(platform::GameObject& bunny, std::string_view slot, std::string_view id);

}  // namespace tidewell

/*
 * Dresses a layered pet from the COSTUME_SLOTS table. BareCostumeLayers returns the layers to
 * their bare looks, and WearCostume shows one costume on top of that. WearCostume hides only the
 * bare look, so another costume already shown in the same layer stays visible until the layers are
 * bared.
 */
#include "pet/costume_slots.h"

#include <algorithm>

#include "pet/store_catalogue.h"
#include "platform/game_object.h"

namespace tidewell {
namespace {

bool IsRareSkin(std::string_view id) {
  auto named = [id](const std::string& skin) { return skin == id; };
  return std::ranges::any_of(Store::monthSkins, named) || std::ranges::any_of(Store::ultraRareSkins, named);
}

}  // namespace

const CostumeSlot* FindCostumeSlot(std::string_view slot) {
  const auto found = std::ranges::find(COSTUME_SLOTS, slot, &CostumeSlot::slot);
  return found == COSTUME_SLOTS.end() ? nullptr : &*found;
}

void BareCostumeLayers(platform::GameObject& bunny) {
  for (std::string_view layerName : COSTUME_LAYER_RESET_ORDER) {
    platform::GameObject& layer = bunny.Find(layerName);
    for (const auto& child : layer.Children()) child->SetActive(false);
    // The result is used unchecked, so each name in COSTUME_LAYER_RESET_ORDER needs a row in
    // COSTUME_SLOTS.
    const auto slot = std::ranges::find(COSTUME_SLOTS, layerName, &CostumeSlot::layer);
    if (!slot->bareLook.empty()) layer.Find(slot->bareLook).SetActive(true);
  }
}

void WearCostume(platform::GameObject& bunny, std::string_view slotName, std::string_view id) {
  const CostumeSlot* slot = FindCostumeSlot(slotName);
  if (!slot || slot->layer.empty()) return;
  platform::GameObject& layer = bunny.Find(slot->layer);
  // Costume and bare look are both found before either is switched, so a missing costume throws
  // with the layer unchanged.
  platform::GameObject& costume = layer.Find(id);
  platform::GameObject* bare = slot->bareLook.empty() ? nullptr : &layer.Find(slot->bareLook);
  if (bare && slot->bareLookHiddenFirst) bare->SetActive(false);
  costume.SetActive(true);
  if (bare && !slot->bareLookHiddenFirst) bare->SetActive(false);
  if (slotName == "skin" && IsRareSkin(id)) bunny.Find("Effects").Find(RARE_SKIN_SPARKLES).SetActive(true);
}

}  // namespace tidewell

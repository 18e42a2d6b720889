/*
 * Lays the scene out for input and walks the result from its last entry back to its first,
 * stopping at the first object that contains the point and catches the pointer.
 */
#include "platform/desktop/hit_test.h"

#include <ranges>

#include "platform/behaviour.h"
#include "platform/desktop/scene_layout.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/scene.h"

namespace tidewell::platform::desktop {

namespace {

bool CatchesPointer(const GameObject& object) {
  if (const auto* image = object.GetComponent<Image>(); image && image->enabled && image->catchesPointer) return true;
  if (const auto* text = object.GetComponent<Text>(); text && text->enabled) return true;
  for (const Behaviour* behaviour : object.Behaviours())
    if (behaviour->Enabled() && behaviour->ReceivesPointerEvents()) return true;
  return false;
}

}  // namespace

GameObject* HitTest(const Scene& scene, Vec2 point) {
  const auto laidOut = LayOut(scene, LayoutFor::Input);
  for (const LaidOutObject& item : laidOut | std::views::reverse) {
    // An item is passed over where its clip does not reach, even if its own placement does, so the
    // search goes on to what lies beneath.
    if (item.clip && !item.clip->Contains(point)) continue;
    if (!item.placement.Contains(point) || !CatchesPointer(*item.object)) continue;
    return scene.PointerReceiver(*item.object);
  }
  return nullptr;
}

}  // namespace tidewell::platform::desktop

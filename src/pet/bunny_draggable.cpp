/*
 * Moves the pet with the pointer. A press takes the shared DragHold, each drag event passes
 * through HeldPetPosition, and a release stores the local position under the current room and
 * saves. Start measures the frame once, and the later bounds tests rely on those stored values.
 * Release and OnDisable both end the drag through EndDrag, which gives the hold back so that
 * another drag can begin.
 */
#include "pet/bunny_draggable.h"

#include "core/game.h"
#include "core/pet_position.h"
#include "platform/canvas_position.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/rect_transform.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

namespace {
const ScreenPath BUNNY{CANVAS, "Bunny"};
const ScreenPath HANDS_LEFT{BUNNY, "hands/left"};
const ScreenPath HANDS_RIGHT{BUNNY, "hands/right"};
const ScreenPath HANDS_WIGGLE{BUNNY, "hands/wiggle"};

// A rectangle that fills its parent takes the parent's size.
platform::Vec2 RectSize(const GameObject& object) {
  const auto& rect = object.Get<platform::RectTransform>();
  // Climbs through stretched parents until one has a size of its own; a stretched object without a
  // parent keeps its stored size.
  if (rect.stretch && object.Parent()) return RectSize(*object.Parent());
  return rect.size;
}
}  // namespace

void BunnyDraggable::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<BunnyDraggable>("BunnyDraggable");
}

// The pet is held within its own parent: the screen for the pet itself, the
// parent's frame for a copy placed elsewhere.
void BunnyDraggable::Start() {
  const GameObject& canvas = game::Canvas();
  const GameObject* parent = Object().Parent();
  const GameObject& frame = parent && parent->GetComponent<platform::RectTransform>() ? *parent : canvas;
  screen = MeasureScreen(RectSize(frame), canvas.Get<platform::RectTransform>().scale);
  frameCentre = platform::CanvasPosition(frame);
}

void BunnyDraggable::OnPointerDown(const platform::PointerEvent&) {
  // A press that fails to get the hold leaves dragging false, so the moves and the release that
  // follow it do nothing.
  if (dragging || !DragHold::TryTake(this)) return;
  dragging = true;
  ToggleWiggleAnimation(true);
}

void BunnyDraggable::OnDrag(const platform::PointerEvent& event) {
  if (!dragging) return;
  // The bounds test works from the frame's centre, so the centre is subtracted first and added
  // back for placing.
  if (const auto held = HeldPetPosition(event.position - frameCentre, screen))
    platform::SetCanvasPosition(Object(), *held + frameCentre);
}

void BunnyDraggable::OnPointerUp(const platform::PointerEvent&) {
  if (!dragging) return;
  EndDrag();
  State& state = game::SavedGame();
  StorePetPosition(state, state.currentRoom, Object().Get<platform::RectTransform>().localPosition);
  game::Save("Saving Bunny Position");
}

void BunnyDraggable::OnDisable() {
  if (dragging) EndDrag();
}

void BunnyDraggable::EndDrag() {
  dragging = false;
  DragHold::Release(this);
  ToggleWiggleAnimation(false);
}

void BunnyDraggable::ToggleWiggleAnimation(bool flag) {
  GameObject& bunny = Object();
  bunny.Find(HANDS_LEFT).SetActive(!flag);
  bunny.Find(HANDS_RIGHT).SetActive(!flag);
  bunny.Find(HANDS_WIGGLE).SetActive(flag);
}

}  // namespace tidewell

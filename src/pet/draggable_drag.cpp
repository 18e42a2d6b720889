/*
 * Drags a placed item and keeps a preview window above it. A press takes the DragHold and clones
 * the rooms and the pet into the window, each move shifts those clones, and EndDrag destroys them.
 * The contents move by the negative of the item's position, which keeps the view centred on the
 * item. A release also records the position in the saved game.
 */
#include "pet/draggable_drag.h"

#include <string>

#include "core/game.h"
#include "pet/drag_rules.h"
#include "pet/still_copy.h"
#include "platform/canvas_position.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell {

using platform::GameObject;
using platform::RectTransform;
using platform::ScreenPath;
using platform::Vec2;

namespace {

const ScreenPath DRAG_PREVIEW{CANVAS, "DragPreview"};
const ScreenPath ROOMS{CANVAS, "Rooms"};
const ScreenPath BUNNY{CANVAS, "Bunny"};
constexpr const char* ROOM_OBJECTS[] = {"Bedroom", "Garden", "Kitchen", "LivingRoom"};

Vec2& LocalPosition(GameObject& object) { return object.Get<RectTransform>().localPosition; }

}  // namespace

void DraggableDrag::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<DraggableDrag>("DraggableDrag");
}

void DraggableDrag::OnPointerDown(const platform::PointerEvent&) {
  if (dragging || !DragHold::TryTake(this)) return;
  dragging = true;
  DragPreviewInit();
}

void DraggableDrag::OnDrag(const platform::PointerEvent& event) {
  if (!dragging) return;
  // No bounds: an item may be put anywhere on the screen.
  platform::SetCanvasPosition(Object(), event.position);
  DragPreviewUpdate();
}

void DraggableDrag::OnPointerUp(const platform::PointerEvent&) {
  if (!dragging) return;
  EndDrag();
  const std::string& name = Object().Name();
  // The item's object name doubles as its owned id; without a matching entry no position is
  // recorded, though the save still runs.
  if (OwnedItem* item = FirstOwnedItem(game::SavedGame(), name)) {
    const Vec2 position = LocalPosition(Object());
    item->draggableX = position.x;
    item->draggableY = position.y;
  }
  game::Save("Saving draggable position of: " + name);
}

void DraggableDrag::OnDisable() {
  if (dragging) EndDrag();
}

void DraggableDrag::EndDrag() {
  dragging = false;
  DragHold::Release(this);
  DragPreviewDestroy();
}

void DraggableDrag::DragPreviewInit() {
  GameObject& canvas = game::Canvas();
  platform::Scene& scene = Object().GetScene();
  const Vec2 item = LocalPosition(Object());
  GameObject& preview = canvas.Find(DRAG_PREVIEW);
  preview.SetActive(true);

  GameObject& rooms = scene.Instantiate(canvas.Find(ROOMS), preview);
  rooms.SetName("roomsClone");
  rooms.Get<RectTransform>().rotation = 0;
  // An item at (120, -80) puts the rooms at (-120, 80), which brings the item's spot to the
  // window's origin.
  LocalPosition(rooms) = {-item.x, -item.y};
  rooms.SetSiblingIndex(0);

  GameObject& bunny = canvas.Find(BUNNY);
  GameObject& bunnyClone = scene.Instantiate(bunny, preview);
  MakeStillPet(bunnyClone);
  bunnyClone.SetName("bunnyClone");
  const Vec2 pet = LocalPosition(bunny);
  LocalPosition(bunnyClone) = pet - item;
  // Takes off the window's own rotation so that the clone appears turned like the real pet: 90 for
  // the pet and 10 for the window gives 80.
  bunnyClone.Get<RectTransform>().rotation = platform::CanvasRotation(bunny) - platform::CanvasRotation(preview);
  bunnyClone.SetSiblingIndex(1);

  LocalPosition(preview) = {item.x, item.y + PREVIEW_OPEN_HEIGHT};

  dragPreviewCache = &preview;
  const int room = game::SavedGame().currentRoom;
  // Stays null when the room number is outside 0 to 3 or the cloned room holds no child of this
  // name; DragPreviewUpdate then skips the item's copy.
  previewItemCache = nullptr;
  if (room >= 0 && room < static_cast<int>(std::size(ROOM_OBJECTS)))
    if (GameObject* holder = rooms.TryFind(std::string(ROOM_OBJECTS[room]) + "/Draggables"))
      previewItemCache = holder->TryFind(Object().Name());
  roomsCloneCache = &rooms;
  bunnyCloneCache = &bunnyClone;
  bunnyCache = &bunny;
}

void DraggableDrag::DragPreviewUpdate() {
  if (!dragPreviewCache) return;
  const Vec2 item = LocalPosition(Object());
  // The item's copy moves with the real item, cancelling the opposite shift of the rooms around
  // it.
  if (previewItemCache) LocalPosition(*previewItemCache) = item;
  LocalPosition(*roomsCloneCache) = {-item.x, -item.y};
  // Read from the real pet on each move, so the clone follows if the pet itself has changed place.
  LocalPosition(*bunnyCloneCache) = LocalPosition(*bunnyCache) - item;
  LocalPosition(*dragPreviewCache) = {item.x, item.y + PREVIEW_HEIGHT};
}

void DraggableDrag::DragPreviewDestroy() {
  // The window pointer is set only while a preview is open, so a call without one does nothing.
  if (!dragPreviewCache) return;
  platform::Scene& scene = Object().GetScene();
  // The window belongs to the canvas and is only hidden for the next drag; the clones are
  // destroyed, unless they are already gone.
  dragPreviewCache->SetActive(false);
  for (GameObject* clone : {roomsCloneCache, bunnyCloneCache})
    if (scene.IsAlive(clone)) scene.Destroy(*clone);
  dragPreviewCache = previewItemCache = roomsCloneCache = bunnyCloneCache = bunnyCache = nullptr;
}

}  // namespace tidewell

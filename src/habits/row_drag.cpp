#include "habits/row_drag.h"

#include "platform/canvas_position.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"

namespace tidewell::habits {

void DragRowToPointer(platform::GameObject& row, platform::Vec2 pointer) {
  if (!row.Parent()) return;
  auto& rect = row.Get<platform::RectTransform>();
  const float parentY = platform::CanvasPosition(*row.Parent()).y;
  rect.localPosition = {rect.localPosition.x, pointer.y + DRAG_POINTER_OFFSET_Y - parentY};
  rect.drawnOnTop = true;  // over the rows it passes; the list's redraw after the drop makes new rows
}

}  // namespace tidewell::habits

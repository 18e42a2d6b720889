// Dragging a row of a reorder list: the row follows the pointer up and down.
#pragma once

#include "platform/geometry.h"

namespace tidewell::platform {
class GameObject;
}

namespace tidewell::habits {

// The dragged row sits this far above the pointer.
inline constexpr float DRAG_POINTER_OFFSET_Y = 50;

// Moves `row` so that its centre is DRAG_POINTER_OFFSET_Y above `pointer` (a
// canvas position), keeping its own x, and draws it above its sibling rows.
void DragRowToPointer(platform::GameObject& row, platform::Vec2 pointer);

}  // namespace tidewell::habits

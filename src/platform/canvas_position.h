// Where an object stands on the canvas: the sum of the offsets of it and its
// parents up to the root (canvas units from the canvas centre, y up), the
// frame pointer events are given in.
#pragma once

#include "platform/geometry.h"

namespace tidewell::platform {

class GameObject;

Vec2 CanvasPosition(const GameObject& object);
// Moves the object so that its centre is at `position`; an object without a rect stays.
void SetCanvasPosition(GameObject& object, Vec2 position);
// The object's own rotation plus its parents', in degrees.
float CanvasRotation(const GameObject& object);

}  // namespace tidewell::platform

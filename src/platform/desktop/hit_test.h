// Which object a pointer at a canvas position lands on.
#pragma once

#include "platform/geometry.h"

namespace tidewell::platform {
class GameObject;
class Scene;
}  // namespace tidewell::platform

namespace tidewell::platform::desktop {

// The pointer receiver (Scene::PointerReceiver) of the topmost object under
// `point` that catches the pointer: one with an enabled image or text, or a
// control of its own. A panel that catches the pointer but receives nothing
// shields what lies below it, so the result is then null. Objects outside a
// scroll view's viewport are not hit.
GameObject* HitTest(const Scene& scene, Vec2 point);

}  // namespace tidewell::platform::desktop

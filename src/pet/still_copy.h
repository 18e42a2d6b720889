// Copies of the pet and of placed items shown as pictures (the store's
// previews, the drag preview's pet): nothing on them can be dragged, pressed
// or made to talk.
#pragma once

namespace tidewell::platform {
class GameObject;
}

namespace tidewell {

// Removes every behaviour that receives pointer events from the copy and
// everything below it, so a press on it reaches none of them.
void RemovePointerReceivers(platform::GameObject& copy);

// A copy of the pet as a still picture: no pointer receivers, no speech and
// no speech bubble.
void MakeStillPet(platform::GameObject& petCopy);

}  // namespace tidewell

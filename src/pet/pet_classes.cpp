#include "pet/pet_classes.h"

#include "pet/bunny_speech.h"
#include "pet/bunny_draggable.h"
#include "pet/drag_rules.h"
#include "pet/draggable_drag.h"
#include "pet/store_catalogue.h"

namespace tidewell {

namespace {
constexpr GameClass PET_CLASSES[] = {
    ClassRow<Store>(),
    ClassRow<BunnySpeech>(),
    ClassRow<BunnyDraggable>(),
    ClassRow<DraggableDrag>(),
    ClassRow<DragHold>(),
};
}  // namespace

GameClassTable PetClasses() { return PET_CLASSES; }

}  // namespace tidewell

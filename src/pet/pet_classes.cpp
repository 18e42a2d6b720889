/*
 * Lists Store as the one row of the table PetClasses returns.
 */
#include "pet/pet_classes.h"

#include "pet/store_catalogue.h"

namespace tidewell {

namespace {
constexpr GameClass PET_CLASSES[] = {
    ClassRow<Store>(),
};
}  // namespace

GameClassTable PetClasses() { return PET_CLASSES; }

}  // namespace tidewell

/*
 * Records each ScreenPath as it is constructed, and resolves or prints one by recursing through
 * its parents to the root, the only link looked up in the scene itself.
 */
#include "platform/screen_path.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace tidewell::platform {

namespace {
// A function-local static is built on first use, so declarations in other files can register
// during static initialisation, whichever runs first.
std::vector<const ScreenPath*>& Registry() {
  static std::vector<const ScreenPath*> declared;
  return declared;
}
}  // namespace

ScreenPath::ScreenPath(std::string_view path, Root root) : relative_(path), root_(root) { Registry().push_back(this); }

ScreenPath::ScreenPath(const ScreenPath& parent, std::string_view relative) : parent_(&parent), relative_(relative) {
  Registry().push_back(this);
}

std::string ScreenPath::Full() const {
  if (parent_) return parent_->Full() + "/" + std::string(relative_);
  if (root_ == Root::ACTIVE_BY_NAME) return "(active " + std::string(relative_) + ")";
  return std::string(relative_);
}

GameObject* ScreenPath::TryResolve(const Scene& scene) const {
  if (!parent_) return root_ == Root::PATH ? scene.TryFind(relative_) : scene.TryFindActiveByName(relative_);
  GameObject* parent = parent_->TryResolve(scene);
  return parent ? parent->TryFind(relative_) : nullptr;
}

const std::vector<const ScreenPath*>& ScreenPath::Declared() { return Registry(); }

}  // namespace tidewell::platform

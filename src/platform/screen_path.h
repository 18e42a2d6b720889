// A path that the code looks up in the screen data, declared once as a named
// constant beside the code that uses it:
//
//   const ScreenPath HABIT_TRACKER{CANVAS, "HabitTracker"};
//   const ScreenPath ADD_HABIT_MESSAGE{HABIT_TRACKER, "AddHabit/Message"};
//   canvas.Find(HABIT_TRACKER) ... panel.Find(ADD_HABIT_MESSAGE)
//
// Every declaration with static storage is listed in Declared(), so a test can
// check each one against the shipped screen data instead of a tap finding a
// missing object. Declarations only keep pointers and string views, so they
// may refer to each other across files whatever the order of initialisation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tidewell::platform {

class GameObject;
class Scene;

class ScreenPath {
 public:
  // How a root is found: by its path from a root object of the scene, or by a
  // name search over the active objects ("SFX", "Hamburger").
  enum class Root { PATH, ACTIVE_BY_NAME };

  // A root: `path` from the scene's roots, or a name searched for.
  explicit ScreenPath(std::string_view path, Root root = Root::PATH);
  // `relative` below `parent` (a copy of a template counts as its template).
  ScreenPath(const ScreenPath& parent, std::string_view relative);
  ScreenPath(const ScreenPath&) = delete;
  ScreenPath& operator=(const ScreenPath&) = delete;

  const ScreenPath* Parent() const { return parent_; }
  // The part below the parent, or the root's path or name.
  std::string_view Relative() const { return relative_; }
  // For messages: "Canvas/HabitTracker/AddHabit", "(active SFX)/Click".
  std::string Full() const;

  // The object in `scene`, resolving the whole chain from its root; none when
  // some link is missing.
  GameObject* TryResolve(const Scene& scene) const;

  // Every declaration made so far, in the order they were made.
  static const std::vector<const ScreenPath*>& Declared();

 private:
  const ScreenPath* parent_ = nullptr;
  std::string_view relative_;
  Root root_ = Root::PATH;
};

}  // namespace tidewell::platform

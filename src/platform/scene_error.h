#pragma once

#include <stdexcept>

namespace tidewell::platform {

// A failed lookup or misuse of the scene tree; its message names the path.
struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tidewell::platform

// The splash screen: sets the frame rate, then loads the main screen.
#pragma once

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class Splash final : public platform::Cloneable<Splash, platform::Behaviour> {
 public:
  static constexpr int MAIN_SCREEN = 1;
  std::string_view TypeName() const override { return "Splash"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);
  void Start() override;

 private:
  platform::Routine LoadMainScreen();
};

}  // namespace tidewell

// The announcement popup: shows the follow rewards still to take.
#pragma once

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class Announcement final : public platform::Cloneable<Announcement, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Announcement"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  void OnEnable() override;
  void RedirectToDailyRewards();
};

}  // namespace tidewell

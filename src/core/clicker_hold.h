// The cleaning clicker's button: a press starts Main's cleaning steps and the
// release (also a release forced by a pause) ends them. A plain button only
// reports clicks, which come too late for holding.
#pragma once

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class ClickerHold final : public platform::Cloneable<ClickerHold, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "ClickerHold"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  bool ReceivesPointerEvents() const override { return true; }
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;
};

}  // namespace tidewell

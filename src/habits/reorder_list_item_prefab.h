// The drag handle of one row of the reorder popup: the row follows the
// pointer vertically, and dropping it stores the new order.
#pragma once

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class ReorderListItemPrefab final : public platform::Cloneable<ReorderListItemPrefab, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "ReorderListItemPrefab"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  bool ReceivesPointerEvents() const override { return true; }
  void OnDrag(const platform::PointerEvent& event) override;
  void OnEndDrag(const platform::PointerEvent& event) override;
};

}  // namespace tidewell

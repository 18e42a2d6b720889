// The behaviours of the to-do rows: a row of the list (tick it, edit it) and a
// row of the reorder overlay (drag it). Rows are named by their item's index.
#pragma once

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class Notes;

class TodoListItemPrefab final : public platform::Cloneable<TodoListItemPrefab, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "TodoListItemPrefab"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  void ToggleCheckBox();
  void EditTodo();
};

class ReorderTodoItemPrefab final : public platform::Cloneable<ReorderTodoItemPrefab, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "ReorderTodoItemPrefab"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  bool ReceivesPointerEvents() const override { return true; }
  void OnDrag(const platform::PointerEvent& event) override;
  void OnEndDrag(const platform::PointerEvent& event) override;
};

}  // namespace tidewell

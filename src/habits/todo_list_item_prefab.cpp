/*
 * Passes the actions on to-do rows to the Notes panel, so the rows keep no state of their own. A
 * reorder row follows the pointer during the drag, and the panel is called only when the drag
 * ends.
 */
#include "habits/todo_list_item_prefab.h"

#include "habits/notes.h"
#include "habits/row_drag.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"

namespace tidewell {

namespace {

// Looks the panel up on each call, so no row holds a pointer to it.
Notes& NotesPanel(const platform::Scene& scene) { return scene.Find(Notes::PANEL).Get<Notes>(); }

}  // namespace

void TodoListItemPrefab::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<TodoListItemPrefab>("TodoListItemPrefab");
  registry.Register("TodoListItemPrefab.ToggleCheckBox", &TodoListItemPrefab::ToggleCheckBox);
  registry.Register("TodoListItemPrefab.EditTodo", &TodoListItemPrefab::EditTodo);
}

// Hands over the row's own object, whose name tells which item is meant.
void TodoListItemPrefab::ToggleCheckBox() { NotesPanel(GetScene()).ToggleCheckBox(Object()); }

void TodoListItemPrefab::EditTodo() { NotesPanel(GetScene()).EditTodo(Object()); }

void ReorderTodoItemPrefab::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<ReorderTodoItemPrefab>("ReorderTodoItemPrefab");
}

void ReorderTodoItemPrefab::OnDrag(const platform::PointerEvent& event) {
  habits::DragRowToPointer(Object(), event.position);
}

void ReorderTodoItemPrefab::OnEndDrag(const platform::PointerEvent&) { NotesPanel(GetScene()).UpdateReorderTodoList(); }

}  // namespace tidewell

// The notes panel "Notes": one note per calendar day, paged by day, with one
// alignment for all notes; and the to-do list with adding, editing, ticking,
// deleting and reordering. Every change is saved at once.
#pragma once

#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/date_time.h"
#include "platform/screen_path.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
class InputField;
class Text;
}  // namespace tidewell::platform

namespace tidewell {

class Notes final : public platform::Cloneable<Notes, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Notes"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);
  static void ResetStatics();

  static const platform::ScreenPath PANEL;  // "Canvas/Notes"

  static constexpr std::string_view NOTES = "notes";
  static constexpr std::string_view TODO = "todo";
  // The to-do item whose editor was opened last; -1: none.
  static int recentTodoListItemIndexTouched;

  // --- Hooks -------------------------------------------------------------------
  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;

  // --- Note tab ----------------------------------------------------------------
  void ShowNoteView();
  void ShowTodoView();
  void Next();
  void Prev();
  void TextAreaOnEndEdit(std::string text);
  void ChangeAlignment(std::string alignment);

  // --- To-do tab ---------------------------------------------------------------
  void TodoListAddItemOnEndEdit(std::string textToAdd);
  // A row's checkbox and text; `row` is the row's root, named by its item's index.
  void ToggleCheckBox(platform::GameObject& row);
  void EditTodo(platform::GameObject& row);
  static void EditTodoListItemOpen();
  void ToggleEditTodoListItem();
  void UpdateEditTodoListItem();
  void ToggleDeleteTodoListItem();
  void ConfirmDeleteTodoListItem();
  void ToggleReorderTodoItems();
  // Stores the order of the dragged reorder rows.
  void UpdateReorderTodoList();

 private:
  // Typed text is stored before anything else changes what the panel shows.
  void EndNoteEdit();
  void ShowView(std::string_view view);
  void ApplyView();
  void PageDays(int days);
  void ShowSelectedDay();
  void ApplyAlignment();
  void GenerateTodoList();
  void GenerateReorderList();
  void CloseTodoEditor();

  platform::DateTime datetimeSelected;
  platform::Text* dateSelectedUI = nullptr;
  platform::InputField* noteField = nullptr;
  platform::Text* noteText = nullptr;
  platform::GameObject* todoListItemPrefab = nullptr;  // row templates, inactive in the screen data
  platform::GameObject* reorderTodoItemPrefab = nullptr;
  platform::GameObject* todoContent = nullptr;
  platform::GameObject* editTodoItem = nullptr;
  platform::GameObject* reorderItems = nullptr;
  platform::GameObject* reorderContent = nullptr;
};

}  // namespace tidewell

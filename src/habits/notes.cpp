/*
 * Drives the notes panel, which has a tab with one note per day and a tab with a to-do list. Both
 * work straight on the saved game: a handler changes the data, saves it, then refreshes what is
 * shown. To-do and reorder rows are rebuilt from the list and carry their list index as object
 * name, which is how a touched row leads back to its item. The editor remembers its item by the
 * same index, so a rebuild of the to-do rows closes it. Typing in the note field has to be ended
 * before the selected day changes.
 */
#include "habits/notes.h"

#include <algorithm>
#include <vector>

#include "core/game.h"
#include "habits/habit_item_prefab.h"
#include "habits/habit_tracker.h"
#include "habits/notes_rules.h"
#include "habits/todo_list_item_prefab.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

// The list index of the item open in the editor; -1 stands for none.
int Notes::recentTodoListItemIndexTouched = -1;
const platform::ScreenPath Notes::PANEL{CANVAS, "Notes"};

namespace {

const platform::ScreenPath NOTE_TAB{Notes::PANEL, "Note"};
const platform::ScreenPath NOTE_DATE{Notes::PANEL, "Note/date"};
const platform::ScreenPath NOTE_FIELD{Notes::PANEL, "Note/InputField"};
const platform::ScreenPath NOTE_TEXT{Notes::PANEL, "Note/InputField/Text"};
const platform::ScreenPath NOTE_SELECTED{Notes::PANEL, "Tab/NoteSelected"};
const platform::ScreenPath TODO_SELECTED{Notes::PANEL, "Tab/TodoSelected"};
const platform::ScreenPath TODO_TAB{Notes::PANEL, "Todo"};
const platform::ScreenPath TODO_ROWS{Notes::PANEL, "Todo/Scrollable/Content"};
const platform::ScreenPath ADD_FIELD{Notes::PANEL, "Todo/GhostAddInputField"};
const platform::ScreenPath EDITOR{Notes::PANEL, "Todo/EditTodoItem"};
const platform::ScreenPath EDITOR_FIELD{EDITOR, "InputField"};
const platform::ScreenPath CONFIRM_DELETE{EDITOR, "ConfirmDelete"};
const platform::ScreenPath REORDER_OVERLAY{Notes::PANEL, "Todo/ReorderItems"};
const platform::ScreenPath REORDER_ROWS{Notes::PANEL, "Todo/ReorderItems/Scrollable/Content"};
const platform::ScreenPath TODO_ROW{Notes::PANEL, "TodoListItemPrefab"};
const platform::ScreenPath TODO_ROW_TEXT{TODO_ROW, "textvisual"};
const platform::ScreenPath TODO_ROW_UNCHECKED{TODO_ROW, "checkbox/unchecked"};
const platform::ScreenPath TODO_ROW_CHECKED{TODO_ROW, "checkbox/checked"};
const platform::ScreenPath REORDER_ROW{Notes::PANEL, "ReorderTodoItemPrefab"};
const platform::ScreenPath REORDER_ROW_TEXT{REORDER_ROW, "Text"};

// Lower bounds for the content heights, so that a short list does not shrink its content; longer
// lists grow beyond them.
constexpr float TODO_LIST_MIN_HEIGHT = 830.8457f;
constexpr float REORDER_LIST_MIN_HEIGHT = 731.8768f;

// Destroys the rows under `content` and makes one row per item from
// `rowTemplate`, named by index and hung from the content's top edge; `fill`
// writes an item into its row.
template <class Fill>
void BuildRows(platform::Scene& scene, GameObject& content, const GameObject& rowTemplate, std::size_t count,
               float minHeight, Fill fill) {
  // Destroyed rows can still be among the children for a while, marked as pending, so code that
  // reads the rows afterwards has to skip those.
  for (const auto& row : content.Children()) scene.Destroy(*row);
  const float rowHeight = rowTemplate.Get<platform::RectTransform>().size.y;
  auto& rect = content.Get<platform::RectTransform>();
  // Example for the to-do list: ten rows of height 100 need 1000, which beats the minimum of about
  // 831. The first row's centre then lies at 500 - 50 = 450 and the last at 450 - 900 = -450.
  rect.size = {rect.size.x, std::max(minHeight, rowHeight * static_cast<float>(count))};
  RealignScrollContent(content);
  const float top = rect.size.y / 2 - rowHeight / 2;  // positions are centre offsets
  for (std::size_t i = 0; i < count; ++i) {
    GameObject& row = scene.Instantiate(rowTemplate, content);
    // The name is the link from row to item: handlers turn it back into a list index.
    row.SetName(std::to_string(i));
    row.Get<platform::RectTransform>().localPosition = {0, top - rowHeight * static_cast<float>(i)};
    fill(row, i);
    // Activated last, once the row has its name, place and content.
    row.SetActive(true);
  }
}

void ShowTicked(GameObject& row, bool completed) {
  row.Find(TODO_ROW_UNCHECKED).SetActive(!completed);
  row.Find(TODO_ROW_CHECKED).SetActive(completed);
  row.Find(TODO_ROW_TEXT).Get<platform::Text>().color = habits::TodoTextColor(completed);
}

// The item index a row names, if it names an item of the list.
std::optional<int> ItemIndex(const GameObject& row, const std::vector<TodoItem>& list) {
  const auto index = HabitItemPrefab::RowIndex(row);
  if (!index || *index >= list.size()) return std::nullopt;
  return static_cast<int>(*index);
}

}  // namespace

void Notes::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Notes>("Notes");
  registry.Register("Notes.ShowNoteView", &Notes::ShowNoteView);
  registry.Register("Notes.ShowTodoView", &Notes::ShowTodoView);
  registry.Register("Notes.Next", &Notes::Next);
  registry.Register("Notes.Prev", &Notes::Prev);
  registry.Register("Notes.TextAreaOnEndEdit", &Notes::TextAreaOnEndEdit);
  registry.Register("Notes.ChangeAlignment", &Notes::ChangeAlignment);
  registry.Register("Notes.TodoListAddItemOnEndEdit", &Notes::TodoListAddItemOnEndEdit);
  registry.Register("Notes.ToggleEditTodoListItem", &Notes::ToggleEditTodoListItem);
  registry.Register("Notes.UpdateEditTodoListItem", &Notes::UpdateEditTodoListItem);
  registry.Register("Notes.ToggleDeleteTodoListItem", &Notes::ToggleDeleteTodoListItem);
  registry.Register("Notes.ConfirmDeleteTodoListItem", &Notes::ConfirmDeleteTodoListItem);
  registry.Register("Notes.ToggleReorderTodoItems", &Notes::ToggleReorderTodoItems);
  // The row classes have no entry of their own in the class table of habits, so their handlers are
  // registered along with the panel's.
  TodoListItemPrefab::RegisterHandlers(registry);
  ReorderTodoItemPrefab::RegisterHandlers(registry);
}

void Notes::ResetStatics() { recentTodoListItemIndexTouched = -1; }

// --- Hooks ------------------------------------------------------------------------------

void Notes::Awake() {
  // The other methods use these pointers without checking them, so this lookup has to run before
  // any of them.
  GameObject& panel = Object();
  dateSelectedUI = &panel.Find(NOTE_DATE).Get<platform::Text>();
  noteField = &panel.Find(NOTE_FIELD).Get<platform::InputField>();
  noteText = &panel.Find(NOTE_TEXT).Get<platform::Text>();
  todoListItemPrefab = &panel.Find(TODO_ROW);
  reorderTodoItemPrefab = &panel.Find(REORDER_ROW);
  todoContent = &panel.Find(TODO_ROWS);
  editTodoItem = &panel.Find(EDITOR);
  reorderItems = &panel.Find(REORDER_OVERLAY);
  reorderContent = &panel.Find(REORDER_ROWS);
}

void Notes::OnEnable() {
  // Each opening starts again at the current day, whatever day was paged to before. The day must
  // be set before the note is looked up.
  datetimeSelected = GetServices().clock.Now();
  ShowSelectedDay();
  ApplyAlignment();
  GenerateTodoList();
  ApplyView();
}

// Leaving the app keeps what was being typed.
void Notes::OnApplicationPause(bool paused) {
  if (paused) EndNoteEdit();
}

// Ending the edit lets the field deliver its text to TextAreaOnEndEdit, which files it under the
// day selected at that moment.
void Notes::EndNoteEdit() { noteField->EndEdit(); }

// --- Tabs ---------------------------------------------------------------------------------

void Notes::ShowNoteView() { ShowView(NOTES); }

void Notes::ShowTodoView() { ShowView(TODO); }

void Notes::ShowView(std::string_view view) {
  // Ends typing while the note tab is still active, before ApplyView may switch it off.
  EndNoteEdit();
  game::SavedGame().notesView = std::string(view);
  game::Save("Saving notes view to: " + game::SavedGame().notesView);
  ApplyView();
  game::PlayClickAudio();
}

// Derives both tabs and their markers from the saved view name, so opening the panel and switching
// tabs give the same result.
void Notes::ApplyView() {
  const bool notes = game::SavedGame().notesView == NOTES;
  const bool todo = game::SavedGame().notesView == TODO;
  GameObject& panel = Object();
  panel.Find(NOTE_SELECTED).SetActive(notes);
  panel.Find(NOTE_TAB).SetActive(notes);
  panel.Find(TODO_SELECTED).SetActive(todo);
  panel.Find(TODO_TAB).SetActive(todo);
}

// --- Note tab -----------------------------------------------------------------------------

void Notes::Next() { PageDays(1); }

void Notes::Prev() { PageDays(-1); }

void Notes::PageDays(int days) {
  // Must come before the date moves. Text typed on the 5th is then stored under the 5th, and only
  // afterwards does the field show the 6th; the other way round it would land on the wrong day.
  EndNoteEdit();
  // Held within the days a day key can name.
  datetimeSelected = datetimeSelected.AddDays(days);
  ShowSelectedDay();
  game::PlayClickAudio();
}

void Notes::ShowSelectedDay() {
  dateSelectedUI->text = GetServices().culture.FormatLongDate(datetimeSelected);
  // Cleared first, so a day without a note shows an empty field instead of the text of the day
  // shown before.
  noteField->SetText("");
  const auto& notes = game::SavedGame().notes;
  if (const auto record = habits::NoteOfDay(notes, datetimeSelected)) noteField->SetText(notes[*record].note);
}

// Overwrites the day's note if there is one and otherwise appends a record, so repeated edits of
// one day do not pile up.
void Notes::TextAreaOnEndEdit(std::string text) {
  auto& notes = game::SavedGame().notes;
  const std::string day = GetServices().culture.FormatShortDate(datetimeSelected);
  if (const auto record = habits::NoteOfDay(notes, datetimeSelected)) {
    notes[*record].note = std::move(text);
    game::Save("Saving edited note for " + day);
    return;
  }
  NoteItem note;
  // Stored as a day key rather than the full date and time, since the selected time starts out as
  // the moment the panel was opened.
  note.date = platform::DayKey(datetimeSelected);
  note.note = std::move(text);
  notes.push_back(std::move(note));
  game::Save("Saving new note for " + day);
}

void Notes::ChangeAlignment(std::string alignment) {
  EndNoteEdit();
  game::SavedGame().notesAlignment = std::move(alignment);
  ApplyAlignment();
  game::Save("Saving notes alignment");
  game::PlayClickAudio();
}

void Notes::ApplyAlignment() {
  const auto alignment = habits::NotesAlignmentNamed(game::SavedGame().notesAlignment);
  // A name that stands for no known alignment leaves the text as it is currently aligned.
  if (!alignment) return;
  noteText->horizontalAlignment = *alignment;
  noteText->verticalAlignment = platform::VerticalAlignment::Middle;
}

// --- To-do list ---------------------------------------------------------------------------

void Notes::GenerateTodoList() {
  // The editor names its item by index: a rebuilt list may hold another item there.
  CloseTodoEditor();
  const auto& list = game::SavedGame().todoList;
  // The lambda borrows the saved list by reference, which is fine because the rows are filled
  // before BuildRows returns.
  BuildRows(GetScene(), *todoContent, *todoListItemPrefab, list.size(), TODO_LIST_MIN_HEIGHT,
            [&list](GameObject& row, std::size_t i) {
              row.Find(TODO_ROW_TEXT).Get<platform::Text>().text = list[i].name;
              ShowTicked(row, list[i].completed);
            });
}

void Notes::CloseTodoEditor() {
  // The confirmation lies inside the editor and keeps its own active flag, so without this it
  // would reappear the next time the editor opens.
  editTodoItem->Find(CONFIRM_DELETE).SetActive(false);
  editTodoItem->SetActive(false);
  recentTodoListItemIndexTouched = -1;
}

void Notes::TodoListAddItemOnEndEdit(std::string textToAdd) {
  // When the text is not accepted, nothing is saved or rebuilt and the field keeps its content.
  if (!habits::AddTodoItem(game::SavedGame().todoList, std::move(textToAdd))) return;
  game::Save("Saving Todo List Item Added");
  GenerateTodoList();
  game::PlayClickAudio();
  Object().Find(ADD_FIELD).Get<platform::InputField>().SetText("");
}

void Notes::ToggleCheckBox(GameObject& row) {
  auto& list = game::SavedGame().todoList;
  const auto index = ItemIndex(row, list);
  // Toggles only when the row names an item, so one empty result covers both a bad row and a
  // refused toggle.
  const auto completed = index ? habits::ToggleTodoItem(list, *index) : std::nullopt;
  if (!completed) {
    GetServices().log.Write("ToggleCheckBox catched: row " + row.Name() + " names no to-do item");
    return;
  }
  // Ticking changes no index, so this row alone is updated and the list needs no rebuild, which
  // would also close the editor.
  ShowTicked(row, *completed);
  game::Save(std::string("Saving Todo List Item Checkbox Set To: ") + (*completed ? "True" : "False"));
  game::PlayClickAudio();
}

void Notes::EditTodo(GameObject& row) {
  const auto& list = game::SavedGame().todoList;
  const auto index = ItemIndex(row, list);
  if (!index) {
    GetServices().log.Write("EditTodo catched: row " + row.Name() + " names no to-do item");
    return;
  }
  // Update and delete act on this index, so it is set before the editor becomes visible.
  recentTodoListItemIndexTouched = *index;
  editTodoItem->Find(EDITOR_FIELD).Get<platform::InputField>().SetText(list[static_cast<std::size_t>(*index)].name);
  EditTodoListItemOpen();
  game::PlayClickAudio();
}

void Notes::EditTodoListItemOpen() { game::Canvas().GetScene().Find(EDITOR).SetActive(true); }

// Switches visibility only and leaves the remembered index alone; EditTodo sets it anew for the
// next item.
void Notes::ToggleEditTodoListItem() { editTodoItem->SetActive(!editTodoItem->ActiveSelf()); }

void Notes::UpdateEditTodoListItem() {
  std::string name = editTodoItem->Find(EDITOR_FIELD).Get<platform::InputField>().Text();
  // An empty name changes nothing and leaves the editor open for another try.
  if (name.empty()) return;
  // The index is passed on unchecked, so a false result is the sign that it names no item; the
  // editor then closes without saving.
  if (!habits::RenameTodoItem(game::SavedGame().todoList, recentTodoListItemIndexTouched, std::move(name))) {
    GetServices().log.Write("UpdateEditTodoListItem catched: no to-do item " +
                            std::to_string(recentTodoListItemIndexTouched));
    CloseTodoEditor();
    return;
  }
  game::Save("Saving edited todo item");
  GenerateTodoList();  // closes the editor
  game::PlayClickAudio();
}

void Notes::ToggleDeleteTodoListItem() {
  GameObject& confirm = editTodoItem->Find(CONFIRM_DELETE);
  confirm.SetActive(!confirm.ActiveSelf());
  // The confirmation clicks when it opens and stays silent when it is dismissed.
  if (confirm.ActiveSelf()) game::PlayClickAudio();
}

void Notes::ConfirmDeleteTodoListItem() {
  // Reads the remembered index before the rebuild below resets it to -1. The rebuild is needed
  // because row names are list positions, which a removal can change.
  if (!habits::RemoveTodoItem(game::SavedGame().todoList, recentTodoListItemIndexTouched)) {
    GetServices().log.Write("ConfirmDeleteTodoListItem catched: no to-do item " +
                            std::to_string(recentTodoListItemIndexTouched));
    CloseTodoEditor();
    return;
  }
  game::Save("Saving deleted todo item");
  GenerateTodoList();  // closes the confirmation and the editor
  game::PlayClickAudio();
}

// --- Reordering ---------------------------------------------------------------------------

void Notes::ToggleReorderTodoItems() {
  reorderItems->SetActive(!reorderItems->ActiveSelf());
  // The rows are built on opening, so the overlay starts from the current list; closing builds
  // nothing.
  if (reorderItems->ActiveSelf()) GenerateReorderList();
}

void Notes::GenerateReorderList() {
  const auto& list = game::SavedGame().todoList;
  BuildRows(GetScene(), *reorderContent, *reorderTodoItemPrefab, list.size(), REORDER_LIST_MIN_HEIGHT,
            [&list](GameObject& row, std::size_t i) {
              row.Find(REORDER_ROW_TEXT).Get<platform::Text>().text = list[i].name;
            });
}

// Each row supplies its name, which is the item's index before the drag, and its present height in
// the list; from these pairs the new order is worked out.
void Notes::UpdateReorderTodoList() {
  std::vector<habits::ReorderRow> rows;
  // Rows left over from an earlier build bear the same names as the current ones, so counting them
  // would give duplicate indexes.
  for (const auto& row : reorderContent->Children())
    if (!row->IsPendingDestroy()) rows.push_back({row->Name(), row->Get<platform::RectTransform>().localPosition.y});
  if (habits::ReorderTodoItems(game::SavedGame().todoList, std::move(rows))) {
    game::Save("Saving Reordered Todo List");
  } else {
    GetServices().log.Write("UpdateReorderTodoList catched: the rows do not match the to-do list");
  }
  // Rebuilt whether or not the order was accepted: after success the names must match the new
  // positions, and after a refusal the dragged rows return to their places.
  GenerateReorderList();
  GenerateTodoList();
}

}  // namespace tidewell

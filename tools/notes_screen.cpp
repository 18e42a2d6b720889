// Generates the notes panel "Notes": its two tabs, the note of a day with its
// paging and alignment buttons, the to-do list with its row templates, the
// item editor with its delete confirmation and the reorder overlay.
//
//   notes_screen DIR          writes notes.json into DIR
//   notes_screen --check DIR  exits 1 when the file in DIR differs
#include <array>
#include <utility>

#include "generated_files.h"
#include "panel_widgets.h"

namespace {

using namespace tidewell::screen_json;
using namespace tidewell::screen_json::widgets;

constexpr float LIST_WIDTH = 900;
constexpr float TODO_LIST_HEIGHT = 830.8457f;
constexpr float REORDER_LIST_HEIGHT = 731.8768f;
constexpr float TODO_ROW_HEIGHT = 110;
constexpr float REORDER_ROW_HEIGHT = 100;
constexpr int TODO_NAME_LIMIT = 120;
constexpr std::string_view CHECKED = "7FD89A";
constexpr std::string_view UNCHECKED = "EADBCF";

struct Tab {
  const char* button;
  const char* highlight;
  const char* handler;
  const char* caption;
  float x;
};
constexpr std::array<Tab, 2> TABS{{{"NoteTab", "NoteSelected", "Notes.ShowNoteView", "Note", -210},
                                   {"TodoTab", "TodoSelected", "Notes.ShowTodoView", "To-do", 210}}};

Json Tabs() {
  Json children = Json::array();
  for (const Tab& tab : TABS) children.push_back(Button(tab.button, Rect(tab.x, 0, 380, 90), PEACH, tab.handler, tab.caption));
  // Under the open tab's button.
  for (const Tab& tab : TABS)
    children.push_back({{"name", tab.highlight}, {"active", false}, {"rect", Rect(tab.x, -55, 300, 12)},
                        {"image", Shape(APRICOT, 6)}});
  return {{"name", "Tab"}, {"rect", Rect(0, 530, 840, 120)}, {"children", std::move(children)}};
}

Json AlignmentButtons() {
  constexpr std::array<std::pair<const char*, const char*>, 3> ALIGNMENTS{
      {{"left", "Left"}, {"middle", "Centre"}, {"right", "Right"}}};
  Json children = Json::array();
  for (std::size_t i = 0; i < ALIGNMENTS.size(); ++i) {
    const auto [alignment, caption] = ALIGNMENTS[i];
    std::string name = std::string("Align") + caption;
    children.push_back(Button(name, Rect(-260.0f + 260.0f * static_cast<float>(i), 0, 240, 80), PEACH,
                              Bound("Notes.ChangeAlignment", alignment), caption, 34));
  }
  return {{"name", "Alignment"}, {"rect", Rect(0, -530, 800, 80)}, {"children", std::move(children)}};
}

Json NoteTab() {
  return {{"name", "Note"},
          {"active", false},
          {"rect", Rect(0, 0, 1000, 1400)},
          {"children",
           Json::array({Button("Prev", Rect(-410, 410, 100, 80), PEACH, "Notes.Prev", "‹", 56),
                        Label("date", Rect(0, 410, 680, 80), "", 40, true),
                        Button("Next", Rect(410, 410, 100, 80), PEACH, "Notes.Next", "›", 56),
                        InputField("InputField", Rect(0, -50, LIST_WIDTH, 820), "Write about your day…", 0,
                                   Json::array({"Notes.TextAreaOnEndEdit"}), true, 38),
                        AlignmentButtons()})}};
}

Json TodoRow() {
  Json checkbox = {{"name", "checkbox"},
                   {"rect", Rect(-400, 0, 80, 80)},
                   {"button", {{"onClick", Json::array({"TodoListItemPrefab.ToggleCheckBox"})}}},
                   {"children",
                    Json::array({{{"name", "unchecked"}, {"rect", Rect(0, 0, 64, 64)}, {"image", Shape(UNCHECKED, 32)}},
                                 {{"name", "checked"},
                                  {"active", false},
                                  {"rect", Rect(0, 0, 64, 64)},
                                  {"image", Shape(CHECKED, 32)},
                                  {"children", Json::array({Label("Mark", Rect(0, 0, 64, 64), "✓", 40, true)})}}})}};
  Json text = Label("textvisual", Rect(45, 0, 780, TODO_ROW_HEIGHT), "", 38, false, "left");
  text["button"] = {{"onClick", Json::array({"TodoListItemPrefab.EditTodo"})}};
  return {{"name", "TodoListItemPrefab"},
          {"active", false},
          {"rect", Rect(0, 0, LIST_WIDTH, TODO_ROW_HEIGHT)},
          {"behaviours", Json::array({"TodoListItemPrefab"})},
          {"children", Json::array({{{"name", "Background"},
                                     {"rect", Rect(0, 0, LIST_WIDTH - 10, TODO_ROW_HEIGHT - 14)},
                                     {"image", Shape(WHITE, 24)}},
                                    std::move(checkbox), std::move(text)})}};
}

Json ReorderRow() {
  return {{"name", "ReorderTodoItemPrefab"},
          {"active", false},
          {"rect", Rect(0, 0, LIST_WIDTH - 40, REORDER_ROW_HEIGHT)},
          {"image", Shape(WHITE, 24)},
          {"behaviours", Json::array({"ReorderTodoItemPrefab"})},
          {"children", Json::array({Label("Text", Rect(-40, 0, 740, REORDER_ROW_HEIGHT), "", 38, false, "left"),
                                    Label("Grip", Rect(400, 0, 60, REORDER_ROW_HEIGHT), "≡", 52, true)})}};
}

Json ConfirmDelete() {
  return Card("ConfirmDelete", Rect(0, 0, 820, 460),
              Json::array({Label("Question", Rect(0, 90, 740, 160), "Delete this to-do?", 44, true),
                           Button("ConfirmButton", Rect(-170, -120, 300, 100), ROSE,
                                  "Notes.ConfirmDeleteTodoListItem", "Delete"),
                           Button("CancelButton", Rect(170, -120, 300, 100), PEACH, "Notes.ToggleDeleteTodoListItem",
                                  "Keep")}),
              false);
}

Json EditTodoItem() {
  return Card("EditTodoItem", Rect(0, 0, 900, 620),
              Json::array({Label("Title", Rect(0, 220, 760, 90), "Edit to-do", 56, true),
                           InputField("InputField", Rect(0, 80, 760, 110), "To-do", TODO_NAME_LIMIT),
                           Button("UpdateButton", Rect(-160, -110, 300, 100), APRICOT, "Notes.UpdateEditTodoListItem",
                                  "Save"),
                           Button("DeleteButton", Rect(160, -110, 300, 100), ROSE, "Notes.ToggleDeleteTodoListItem",
                                  "Delete"),
                           Button("CloseButton", Rect(0, -240, 300, 90), PEACH, "Notes.ToggleEditTodoListItem",
                                  "Close"),
                           ConfirmDelete()}),
              false);
}

Json ReorderItems() {
  return Card("ReorderItems", Rect(0, 0, 1000, 1400),
              Json::array({Label("Title", Rect(0, 600, 800, 90), "Drag to reorder", 56, true),
                           ScrolledList(Rect(0, 60, LIST_WIDTH, 1000), REORDER_LIST_HEIGHT),
                           Button("DoneButton", Rect(0, -590, 360, 100), APRICOT, "Notes.ToggleReorderTodoItems",
                                  "Done")}),
              false);
}

Json TodoTab() {
  return {{"name", "Todo"},
          {"active", false},
          {"rect", Rect(0, 0, 1000, 1400)},
          {"children",
           Json::array({InputField("GhostAddInputField", Rect(0, 400, LIST_WIDTH, 100), "+ Add a to-do",
                                   TODO_NAME_LIMIT, Json::array({"Notes.TodoListAddItemOnEndEdit"})),
                        ScrolledList(Rect(0, -100, LIST_WIDTH, 860), TODO_LIST_HEIGHT),
                        Button("ReorderButton", Rect(0, -600, 360, 100), PEACH, "Notes.ToggleReorderTodoItems",
                               "Reorder"),
                        EditTodoItem(), ReorderItems()})}};
}

Json Panel() {
  return MenuPanel("Notes", "Notes",
                   Json::array({Label("Title", Rect(0, 640, 800, 90), "Notes", 60, true), Tabs(), NoteTab(), TodoTab(),
                                TodoRow(), ReorderRow()}));
}

}  // namespace

int main(int argc, char** argv) { return WriteOrCheck("notes_screen", argc, argv, {{"notes.json", Panel()}}); }

// The notes panel "Notes": its two tabs, the note of a day with its paging
// and alignment buttons, the to-do list with its row templates, the item
// editor with its delete confirmation and the reorder overlay.
#include <array>
#include <string>
#include <utility>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// Builds the notes panel as one JSON tree. Two pages, the day's note and the to-do list, lie on
// the same area under a strip of tabs; pages and tab highlights all start inactive, so nothing but
// the title and the tabs shows until code opens one. The list is written empty, and its two row
// templates hang directly under the panel, outside the pages. Popups that belong to the to-do list
// are children of its page and disappear with it.
constexpr float LIST_WIDTH = 900;
constexpr float TODO_LIST_HEIGHT = 830.8457f;
constexpr float REORDER_LIST_HEIGHT = 731.8768f;
constexpr float TODO_ROW_HEIGHT = 110;
constexpr float REORDER_ROW_HEIGHT = 100;
// Shared by the field that adds an item and the one that edits it, so a text accepted by the first
// also fits the second.
constexpr int TODO_NAME_LIMIT = 120;
constexpr std::string_view CHECKED = "7FD89A";
constexpr std::string_view UNCHECKED = "EADBCF";

// Takes the label by value and returns it, so it can wrap a Label call in the middle of a children
// list.
Json LeftAligned(Json label) {
  label["text"]["align"] = "left";
  return label;
}

// A list clipped to `rect`, its rows under "Scrollable/Content".
Json ScrolledList(const Json& rect, float contentHeight) {
  Json content = Object("Content");
  // The content is as wide as the view, so the list scrolls in height only. `rect` has to be an
  // object with a "w", as Rect returns.
  content["rect"] = Rect(0, 0, rect["w"], contentHeight);
  Json list = Object("Scrollable");
  list["rect"] = rect;
  // Refers to the child by its name; the two strings have to stay the same.
  list["scrollView"] = Json{{"content", "Content"}};
  list["children"] = Json::array({std::move(content)});
  return list;
}

// A part of the panel shown by its tab, laid out from the screen's centre.
Json TabPage(std::string_view name, Json children) {
  Json page = Object(name);
  // Hidden at first, as both pages share the same space.
  page["active"] = false;
  page["rect"] = Stretch();
  page["children"] = std::move(children);
  return page;
}

// One entry describes both the button and the bar that marks it as open. They share x, so moving a
// tab moves its bar along.
struct Tab {
  const char* button;
  const char* highlight;
  const char* handler;
  const char* caption;
  float x;
};
constexpr std::array<Tab, 2> TABS{{{"NoteTab", "NoteSelected", "Notes.ShowNoteView", "Note", -210},
                                   {"TodoTab", "TodoSelected", "Notes.ShowTodoView", "To-do", 210}}};

// All buttons are added before the first highlight, so the children are two buttons followed by
// two bars, not pairs.
Json Tabs() {
  Json children = Json::array();
  for (const Tab& tab : TABS)
    children.push_back(
        Button(tab.button, Rect(tab.x, 0, 380, 90), tab.caption, tab.handler, {.color = palette::BUTTON_SOFT}));
  // Under the open tab's button.
  for (const Tab& tab : TABS) {
    Json highlight = Object(tab.highlight);
    highlight["active"] = false;
    // The button ends at y -45 and the bar begins at -49, which leaves a gap of 4 units.
    highlight["rect"] = Rect(tab.x, -55, 300, 12);
    highlight["image"] = Shape(palette::BUTTON, 6);
    children.push_back(std::move(highlight));
  }
  Json tabs = Object("Tab");
  tabs["rect"] = Rect(0, 530, 840, 120);
  tabs["children"] = std::move(children);
  return tabs;
}

Json AlignmentButtons() {
  constexpr std::array<std::pair<const char*, const char*>, 3> ALIGNMENTS{
      {{"left", "Left"}, {"middle", "Centre"}, {"right", "Right"}}};
  Json children = Json::array();
  for (std::size_t i = 0; i < ALIGNMENTS.size(); ++i) {
    // The caption also forms the object's name, while the handler gets the first string. The two
    // differ for the middle one: the button is named "AlignCentre" and passes "middle". Rewording
    // a caption renames its button.
    const auto [alignment, caption] = ALIGNMENTS[i];
    children.push_back(
        Button(std::string("Align") + caption, Rect(-260.0f + 260.0f * static_cast<float>(i), 0, 240, 80), caption,
               Binding("Notes.ChangeAlignment", alignment), {.color = palette::BUTTON_SOFT, .captionSize = 34}));
  }
  Json buttons = Object("Alignment");
  buttons["rect"] = Rect(0, -530, 800, 80);
  buttons["children"] = std::move(children);
  return buttons;
}

// The page has no save button; the handler for the end of editing is what receives the note.
Json NoteField() {
  Json field = InputField("InputField", Rect(0, -50, LIST_WIDTH, 820), "Write about your day…", 0, 38);
  field["inputField"]["multiLine"] = true;
  field["inputField"]["onEndEdit"] = Json::array({"Notes.TextAreaOnEndEdit"});
  // Stretches the first child of the field to 790 of its 820 units, so that the text can use the
  // height of a multi-line field. This relies on InputField putting that child first.
  field["children"][0]["rect"]["h"] = 790;
  return field;
}

// From top to bottom: the arrows and the date (y 370 to 450), the field (-460 to 360) and the
// alignment buttons (-570 to -490). There are just 10 units between the first two, so a taller
// field has to move down.
Json NotePage() {
  auto arrow = [](std::string_view name, float x, std::string_view glyph, std::string_view handler) {
    return Button(name, Rect(x, 410, 100, 80), glyph, handler, {.color = palette::BUTTON_SOFT, .captionSize = 56});
  };
  return TabPage("Note", Json::array({arrow("Prev", -410, "‹", "Notes.Prev"),
                                      Label("date", Rect(0, 410, 680, 80), "", {.size = 40, .bold = true}),
                                      arrow("Next", 410, "›", "Notes.Next"), NoteField(), AlignmentButtons()}));
}

// The row has two separate tap areas: the checkbox toggles the item and the text opens the editor.
// They do not overlap, as the checkbox ends at x -360 and the text begins at -345.
Json TodoRow() {
  Json mark = Object("checked");
  mark["active"] = false;
  mark["rect"] = Rect(0, 0, 64, 64);
  mark["image"] = Shape(CHECKED, 32);
  mark["children"] = Json::array({Label("Mark", Rect(0, 0, 64, 64), "✓", {.size = 40, .bold = true})});
  // The open mark stays visible from the start, and the checked one of the same size is listed
  // after it, so activating the latter is enough to cover the former.
  Json open = Object("unchecked");
  open["rect"] = Rect(0, 0, 64, 64);
  open["image"] = Shape(UNCHECKED, 32);
  Json checkbox = Object("checkbox");
  checkbox["rect"] = Rect(-400, 0, 80, 80);
  // Bound to the parent of both marks, so the tap works whichever of them is showing.
  checkbox["button"] = Json{{"onClick", Json::array({"TodoListItemPrefab.ToggleCheckBox"})}};
  checkbox["children"] = Json::array({std::move(open), std::move(mark)});
  Json text = LeftAligned(Label("textvisual", Rect(45, 0, 780, TODO_ROW_HEIGHT), ""));
  text["button"] = Json{{"onClick", Json::array({"TodoListItemPrefab.EditTodo"})}};
  Json background = Object("Background");
  // The background is a child smaller than the row, 890 by 96, so that rows stacked without a gap
  // still show 14 units between them.
  background["rect"] = Rect(0, 0, LIST_WIDTH - 10, TODO_ROW_HEIGHT - 14);
  background["image"] = Shape(palette::FIELD, 24);
  Json row = Object("TodoListItemPrefab");
  row["active"] = false;
  row["rect"] = Rect(0, 0, LIST_WIDTH, TODO_ROW_HEIGHT);
  row["behaviours"] = Json::array({"TodoListItemPrefab"});
  row["children"] = Json::array({std::move(background), std::move(checkbox), std::move(text)});
  return row;
}

// The behaviour is on the whole row; the grip is a plain label without a handler.
Json ReorderRow() {
  Json row = Object("ReorderTodoItemPrefab");
  row["active"] = false;
  row["rect"] = Rect(0, 0, LIST_WIDTH - 40, REORDER_ROW_HEIGHT);
  row["image"] = Shape(palette::FIELD, 24);
  row["behaviours"] = Json::array({"ReorderTodoItemPrefab"});
  row["children"] = Json::array({LeftAligned(Label("Text", Rect(-40, 0, 740, REORDER_ROW_HEIGHT), "")),
                                 Label("Grip", Rect(400, 0, 60, REORDER_ROW_HEIGHT), "≡", {.size = 52, .bold = true})});
  return row;
}

// "Keep" calls the toggle that the editor's "Delete" button uses to open this question. Just
// "Delete" in here is bound to the handler that confirms.
Json ConfirmDelete() {
  return Popup("ConfirmDelete", {.width = 820, .height = 460},
               Json::array({Label("Question", Rect(0, 90, 740, 160), "Delete this to-do?", {.size = 44, .bold = true}),
                            Button("ConfirmButton", Rect(-170, -120, 300, 100), "Delete",
                                   "Notes.ConfirmDeleteTodoListItem", {.color = palette::BUTTON_DANGER}),
                            Button("CancelButton", Rect(170, -120, 300, 100), "Keep", "Notes.ToggleDeleteTodoListItem",
                                   {.color = palette::BUTTON_SOFT})}));
}

// The confirmation is the last child, so it is drawn over the editor's fields and buttons. Tapping
// the background does the same as "Close".
Json EditTodoItem() {
  return Popup("EditTodoItem", {.width = 900, .height = 620, .onBackgroundTap = "Notes.ToggleEditTodoListItem"},
               Json::array({Label("Title", Rect(0, 220, 760, 90), "Edit to-do", {.size = 56, .bold = true}),
                            InputField("InputField", Rect(0, 80, 760, 110), "To-do", TODO_NAME_LIMIT),
                            Button("UpdateButton", Rect(-160, -110, 300, 100), "Save", "Notes.UpdateEditTodoListItem"),
                            Button("DeleteButton", Rect(160, -110, 300, 100), "Delete",
                                   "Notes.ToggleDeleteTodoListItem", {.color = palette::BUTTON_DANGER}),
                            Button("CloseButton", Rect(0, -240, 300, 90), "Close", "Notes.ToggleEditTodoListItem",
                                   {.color = palette::BUTTON_SOFT}),
                            ConfirmDelete()}));
}

// "Done" calls the same toggle as the "Reorder" button that opens this overlay.
Json ReorderItems() {
  return Popup("ReorderItems", {.width = 1000, .height = 1400},
               Json::array({Label("Title", Rect(0, 600, 800, 90), "Drag to reorder", {.size = 56, .bold = true}),
                            ScrolledList(Rect(0, 60, LIST_WIDTH, 1000), REORDER_LIST_HEIGHT),
                            Button("DoneButton", Rect(0, -590, 360, 100), "Done", "Notes.ToggleReorderTodoItems")}));
}

// An item is added when editing of the top field ends, as there is no button for it. The editor
// and the reorder overlay come last so that they cover the list.
Json TodoPage() {
  Json add = InputField("GhostAddInputField", Rect(0, 400, LIST_WIDTH, 100), "+ Add a to-do", TODO_NAME_LIMIT);
  add["inputField"]["onEndEdit"] = Json::array({"Notes.TodoListAddItemOnEndEdit"});
  return TabPage("Todo", Json::array({std::move(add), ScrolledList(Rect(0, -100, LIST_WIDTH, 860), TODO_LIST_HEIGHT),
                                      Button("ReorderButton", Rect(0, -600, 360, 100), "Reorder",
                                             "Notes.ToggleReorderTodoItems", {.color = palette::BUTTON_SOFT}),
                                      EditTodoItem(), ReorderItems()}));
}

// The row templates are inactive, so their place at the end of the children does not hide the
// pages.
Json Notes() {
  Json panel = Popup("Notes", {.width = 1000, .height = 1400, .onBackgroundTap = "Main.ToggleMenuItem"},
                     Json::array({Label("Title", Rect(0, 640, 800, 90), "Notes", {.size = 60, .bold = true}), Tabs(),
                                  NotePage(), TodoPage(), TodoRow(), ReorderRow()}));
  panel["behaviours"] = Json::array({"Notes"});
  return panel;
}

}  // namespace

GeneratedFiles NotesScreen() { return {{"notes.json", Notes()}}; }

}  // namespace tidewell::panels

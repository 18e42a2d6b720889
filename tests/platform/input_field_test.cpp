// Editing an input field as a keyboard does: the caret, the selection, line
// breaks and the character limit.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "support/scene_fixture.h"

namespace tidewell::testing {
namespace {

using platform::InputField;

// Both fields report their changes to the Probe on Canvas, which is why a journal entry starts
// with "Canvas:" whichever field was edited.
constexpr std::string_view SCREEN = R"({ "roots": [ { "name": "Canvas", "behaviours": ["Probe"], "children": [
  { "name": "Note", "inputField": { "multiLine": true, "onValueChanged": ["Probe.Named"] } },
  { "name": "Name", "inputField": { "characterLimit": 6, "onValueChanged": ["Probe.Named"] } } ] } ] })";

// One row of the table: keys runs on a field that already holds start and is being edited, and the
// last three members are the state it must leave behind. A new case needs just a new row, as the
// test body reads everything from it.
struct EditCase {
  const char* what;
  const char* field;  // "Note" (multi-line, no limit) or "Name" (single line, 6 characters)
  const char* start;
  std::function<void(InputField&)> keys;
  const char* text;
  // Both offsets count UTF-8 bytes, not characters: after a backspace in "日本" the caret stands at
  // 3, behind the three bytes of "日". The smaller offset comes first even when the selection was
  // made backwards, so MoveCaret(-3, true) from the end of "hello" gives 2 and 5.
  std::size_t selectionBegin;
  std::size_t selectionEnd;  // the caret when the selection is empty
};

class InputFieldEditTest : public SceneFixture, public ::testing::WithParamInterface<EditCase> {};

// The rows rely on SetText and BeginEdit leaving the caret at the end of the text. In "ac" it
// starts at 2, MoveCaret(-1) takes it to 1, and typing "b" gives "abc" with the caret at 2.
TEST_P(InputFieldEditTest, LeavesTextCaretAndSelection) {
  Load(SCREEN);
  const EditCase& c = GetParam();
  auto& field = Find(std::string("Canvas/") + c.field).Get<InputField>();
  field.SetText(c.start);
  field.BeginEdit();
  // For the limit of 6, "abcde" leaves room for one more character, so typing "123" at the start
  // inserts just the "1". Selecting all of "abcdef" first frees all six places, and "1234567" is
  // cut to "123456".
  c.keys(field);
  EXPECT_EQ(field.Text(), c.text) << c.what;
  EXPECT_EQ(field.SelectionBegin(), c.selectionBegin) << c.what;
  EXPECT_EQ(field.SelectionEnd(), c.selectionEnd) << c.what;
}

// "é" is two bytes, "日" three.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputFieldEditTest,
    ::testing::Values(
        EditCase{"typing starts at the end", "Note", "ab", [](auto& f) { f.TypeText("c"); }, "abc", 3, 3},
        EditCase{"typing at a moved caret", "Note", "ac", [](auto& f) { f.MoveCaret(-1); f.TypeText("b"); }, "abc", 2, 2},
        EditCase{"a line break in a note", "Note", "ab", [](auto& f) { f.MoveCaret(-1); f.TypeText("\n"); }, "a\nb", 2, 2},
        EditCase{"pasted breaks of any kind", "Note", "", [](auto& f) { f.TypeText("a\r\nb\rc"); }, "a\nb\nc", 5, 5},
        EditCase{"a single line takes breaks as spaces", "Name", "", [](auto& f) { f.TypeText("a\nb"); }, "a b", 3, 3},
        EditCase{"moving over a two-byte character", "Note", "xéy",
                 [](auto& f) { f.MoveCaret(-2); }, "xéy", 1, 1},
        EditCase{"backspace takes a whole character", "Note", "日本",
                 [](auto& f) { f.Backspace(); }, "日", 3, 3},
        EditCase{"backspace at the start does nothing", "Note", "ab",
                 [](auto& f) { f.SetCaret(0); f.Backspace(); }, "ab", 0, 0},
        EditCase{"delete takes the next character", "Note", "日本",
                 [](auto& f) { f.SetCaret(0); f.DeleteForward(); }, "本", 0, 0},
        EditCase{"delete at the end does nothing", "Note", "ab", [](auto& f) { f.DeleteForward(); }, "ab", 2, 2},
        EditCase{"a caret inside a character moves back onto it", "Note", "é",
                 [](auto& f) { f.SetCaret(1); f.TypeText("x"); }, "xé", 1, 1},
        EditCase{"shift-moves select", "Note", "hello",
                 [](auto& f) { f.MoveCaret(-3, true); }, "hello", 2, 5},
        EditCase{"typing replaces the selection", "Note", "hello",
                 [](auto& f) { f.MoveCaret(-3, true); f.TypeText("p!"); }, "hep!", 4, 4},
        EditCase{"backspace removes the selection only", "Note", "hello",
                 [](auto& f) { f.SetCaret(1); f.SetCaret(3, true); f.Backspace(); }, "hlo", 1, 1},
        EditCase{"a move without shift collapses the selection", "Note", "hello",
                 [](auto& f) { f.SetCaret(1); f.SetCaret(4, true); f.MoveCaret(-1); }, "hello", 1, 1},
        EditCase{"select all", "Note", "a\nb", [](auto& f) { f.SelectAll(); }, "a\nb", 0, 3},
        EditCase{"the limit holds at the caret", "Name", "abcde",
                 [](auto& f) { f.SetCaret(0); f.TypeText("123"); }, "1abcde", 1, 1},
        EditCase{"a replaced selection frees room under the limit", "Name", "abcdef",
                 [](auto& f) { f.SelectAll(); f.TypeText("1234567"); }, "123456", 6, 6}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here and needs each name to be
      // unique, so two descriptions that differ in punctuation alone would clash. "select all"
      // becomes "select_all".
      std::string name = info.param.what;
      // The cast below matters because isalnum is undefined for negative values, which a plain
      // char can hold.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

class InputFieldTest : public SceneFixture {};

TEST_F(InputFieldTest, EndingAnEditFromCodeKeepsTheTextAndFocusesNothing) {
  Load(SCREEN);
  // Drops whatever loading has journaled, so the last check sees the edit's entries alone.
  TakeJournal();
  auto& field = Find("Canvas/Note").Get<InputField>();
  field.BeginEdit();
  field.TypeText("x");
  // The caret stands at 1 after the typed "x"; extending it back to 0 selects that character,
  // which gives EndEdit a selection to clear.
  field.SetCaret(0, true);
  EXPECT_EQ(field.SelectedText(), "x");
  field.EndEdit();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_FALSE(field.HasSelection());
  // A single entry: typing reports the change, while selecting and ending the edit report none.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Canvas:named x"}));
}

}  // namespace
}  // namespace tidewell::testing

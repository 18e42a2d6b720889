// Editing text in the desktop app: the pointer and the keys placing the caret
// on the lines as the renderer drew them, selection, copy and cut, scrolling a
// long note and masked fields.
#include <string>

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/desktop/offscreen.h"
#include "platform/desktop/pointer_router.h"
#include "support/scene_fixture.h"

namespace tidewell::platform::desktop {
namespace {

using testing::SceneFixture;

// The note's box runs from y 150 down to y -150 and from x -300 to 300; its
// lines start at the top left.
constexpr std::string_view SCREEN = R"({ "roots": [ { "name": "Canvas", "rect": { "w": 1080, "h": 1920 }, "children": [
    { "name": "Note", "rect": { "x": 0, "y": 0, "w": 600, "h": 300 }, "image": { "color": "FFFFFF" },
      "inputField": { "multiLine": true },
      "children": [ { "name": "Text", "rect": { "w": 600, "h": 300 },
                      "text": { "text": "", "size": 40, "align": "left", "valign": "top" } } ] },
    { "name": "Password", "rect": { "x": 0, "y": -400, "w": 600, "h": 100 }, "image": { "color": "FFFFFF" },
      "inputField": { "masked": true },
      "children": [ { "name": "Text", "rect": { "w": 600, "h": 100 }, "text": { "text": "", "size": 40 } } ] },
    { "name": "Elsewhere", "rect": { "x": 0, "y": 600, "w": 200, "h": 100 }, "image": { "color": "EEEEEE" } }
  ] } ] })";

constexpr float LEFT = -300;
constexpr float TOP = 150;
constexpr float LINE = 47;  // DejaVu Sans at 40 pixels, give or take a pixel

class TextEditingTest : public SceneFixture {
 protected:
  TextEditingTest() { Load(SCREEN); }

  InputField& Field(std::string_view name) {
    return Find(std::string("Canvas/") + std::string(name)).Get<InputField>();
  }
  // Starts editing `name` with `text`, drawn once so its lines are known.
  InputField& Edit(std::string_view name, std::string text) {
    InputField& field = Field(name);
    field.SetText(std::move(text));
    const Vec2 centre = name == "Note" ? Vec2{0, 0} : Vec2{0, -400};
    Click(centre);
    Draw();
    return field;
  }
  void Click(Vec2 at, bool extend = false) {
    router.Down(Scene(), at, extend);
    router.Up(Scene(), at);
  }
  void Draw() { renderer.Render(Scene()); }
  // A point in line `line` (0 first) of the note.
  static Vec2 OnLine(int line, float x) { return {x, TOP - LINE * (static_cast<float>(line) + 0.5f)}; }
  void Key(EditKey key, bool extend = false) {
    router.Key(Scene(), key, extend);
    Draw();
  }

  OffscreenTarget renderer{std::filesystem::path(TIDEWELL_SOURCE_DIR) / "assets/images", 1080, 1920};
  PointerRouter router{&renderer.Fields()};
};

constexpr std::string_view THREE_LINES = "first line\nsecond line\nthird";  // lines start at 0, 11 and 23

TEST_F(TextEditingTest, AClickPutsTheCaretOnTheLineAndNearTheCharacterUnderIt) {
  InputField& note = Edit("Note", std::string(THREE_LINES));
  EXPECT_TRUE(note.IsFocused());
  Click(OnLine(1, LEFT + 2));
  EXPECT_EQ(note.Caret(), 11u);
  Click(OnLine(0, 290));  // right of the line's end
  EXPECT_EQ(note.Caret(), 10u);
  Click(OnLine(2, 290));
  EXPECT_EQ(note.Caret(), note.Text().size());
  Click(OnLine(4, LEFT + 2));  // below the last line: its start
  EXPECT_EQ(note.Caret(), 23u);
}

TEST_F(TextEditingTest, TheFirstClickOfAnEditPlacesTheCaretToo) {
  InputField& note = Field("Note");
  note.SetText(std::string(THREE_LINES));
  Draw();
  Click(OnLine(1, LEFT + 2));
  ASSERT_EQ(router.EditedField(Scene()), &note);
  EXPECT_EQ(note.Caret(), 11u);
}

TEST_F(TextEditingTest, ArrowsHomeAndEndFollowTheDrawnLines) {
  InputField& note = Edit("Note", std::string(THREE_LINES));
  struct Step {
    EditKey key;
    std::size_t caret;
  };
  note.SetCaret(23);  // the start of "third"
  for (const Step& step :
       {Step{EditKey::Up, 11}, Step{EditKey::LineEnd, 22}, Step{EditKey::Right, 23}, Step{EditKey::Left, 22},
        Step{EditKey::LineStart, 11}, Step{EditKey::Up, 0}, Step{EditKey::Up, 0}, Step{EditKey::Down, 11},
        Step{EditKey::Down, 23}, Step{EditKey::Down, note.Text().size()}}) {
    Key(step.key);
    EXPECT_EQ(note.Caret(), step.caret) << "key " << static_cast<int>(step.key);
  }
}

TEST_F(TextEditingTest, EnterBreaksTheLineOfANoteButEndsASingleLineField) {
  InputField& note = Edit("Note", "ab");
  note.SetCaret(1);
  Key(EditKey::Enter);
  EXPECT_EQ(note.Text(), "a\nb");
  EXPECT_TRUE(note.IsFocused());
  InputField& password = Edit("Password", "secret");
  Key(EditKey::Enter);
  EXPECT_EQ(password.Text(), "secret");
  EXPECT_FALSE(password.IsFocused());
}

TEST_F(TextEditingTest, DraggingOverTheFieldSelectsAndCopyOrCutTakesTheSelection) {
  InputField& note = Edit("Note", std::string(THREE_LINES));
  router.Down(Scene(), OnLine(0, LEFT + 2));
  router.Move(Scene(), OnLine(1, 290));
  router.Up(Scene(), OnLine(1, 290));
  EXPECT_EQ(note.SelectionBegin(), 0u);
  EXPECT_EQ(note.SelectionEnd(), 22u);
  EXPECT_EQ(router.Copy(Scene(), false), "first line\nsecond line");
  EXPECT_EQ(note.Text(), THREE_LINES);
  Click(OnLine(2, 290), true);  // shift-click moves the selection's end
  EXPECT_EQ(note.SelectionEnd(), note.Text().size());
  EXPECT_EQ(router.Copy(Scene(), true), THREE_LINES);
  EXPECT_EQ(note.Text(), "");
  EXPECT_EQ(router.Copy(Scene(), false), "");  // nothing selected
}

TEST_F(TextEditingTest, AMaskedFieldCopiesNothingAndMapsItsBulletsToItsCharacters) {
  InputField& password = Edit("Password", "\xC3\xA9t\xC3\xA9");  // "été": 5 bytes, 3 bullets of 3 bytes
  Key(EditKey::SelectAll);
  EXPECT_EQ(router.Copy(Scene(), false), "");
  Key(EditKey::LineStart);
  EXPECT_EQ(password.Caret(), 0u);
  Key(EditKey::LineEnd);
  EXPECT_EQ(password.Caret(), 5u);
}

TEST_F(TextEditingTest, ALongNoteScrollsToKeepTheCaretInView) {
  std::string text;
  for (int line = 0; line < 60; ++line) text += "line " + std::to_string(line) + "\n";
  InputField& note = Edit("Note", text);  // the caret at the end, 60 lines down
  // The bottom of the box now shows the last lines, not the seventh.
  Click({LEFT + 2, -150 + LINE / 2});
  EXPECT_GE(note.Caret(), text.find("line 57"));
  // Back at the top, the first line shows at the top again.
  note.SetCaret(0);
  Draw();
  Click(OnLine(0, LEFT + 2));
  EXPECT_EQ(note.Caret(), 0u);
}

TEST_F(TextEditingTest, AWrappedParagraphBreaksIntoLinesThatHomeAndEndKeepTo) {
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word ";
  InputField& note = Edit("Note", words);
  note.SetCaret(0);
  Key(EditKey::LineEnd);
  const std::size_t firstLineEnd = note.Caret();
  EXPECT_GT(firstLineEnd, 10u);
  EXPECT_LT(firstLineEnd, words.size());
  Key(EditKey::Down);
  Key(EditKey::LineStart);
  EXPECT_GT(note.Caret(), firstLineEnd);
  EXPECT_EQ(note.Text()[note.Caret()], 'w');
}

}  // namespace
}  // namespace tidewell::platform::desktop

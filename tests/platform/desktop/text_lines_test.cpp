// Texts limited to a number of lines: what is drawn past the limit is cut, and
// the last line kept ends in an ellipsis within the text's width.
#include <string>

#include <gtest/gtest.h>

#include "platform/desktop/offscreen.h"
#include "platform/graphics.h"
#include "support/scene_fixture.h"

namespace tidewell::platform::desktop {
namespace {

using testing::SceneFixture;

// Two labels of one style side by side: "Limited" with a line limit, "Plain" without.
std::string Screen(float width, int maxLines) {
  auto label = [&](std::string_view name, float x, int lines) {
    return std::string(R"({ "name": ")") + std::string(name) + R"(", "rect": { "x": )" + std::to_string(x) +
           R"(, "y": 0, "w": )" + std::to_string(width) +
           R"(, "h": 400 }, "text": { "text": "", "color": "66473D", "size": 40, "align": "left", "valign": "top",
           "maxLines": )" +
           std::to_string(lines) + " } }";
  };
  return R"({ "roots": [ { "name": "Canvas", "rect": { "w": 1080, "h": 1920 }, "image": { "color": "FFFFFF" },
    "children": [ )" +
         label("Limited", -270, maxLines) + ", " + label("Plain", 270, 0) + " ] } ] }";
}

class TextLinesTest : public SceneFixture {
 protected:
  // The picture of each label, `limited` drawn with the line limit and `plain` without.
  void Draw(float width, int maxLines, const std::string& limited, const std::string& plain) {
    Load(Screen(width, maxLines));
    Find("Canvas/Limited").Get<Text>().text = limited;
    Find("Canvas/Plain").Get<Text>().text = plain;
    picture_ = RenderOffscreen(Scene(), std::filesystem::path(TIDEWELL_SOURCE_DIR) / "assets/images");
  }
  // Pixels of the two labels' boxes that differ.
  int Differences(float width) const {
    int count = 0;
    for (int y = 760; y < 1160; ++y)
      for (int x = 0; x < static_cast<int>(width); ++x) {
        const int left = static_cast<int>(270 - width / 2) + x;
        count += picture_.At(left, y) != picture_.At(left + 540, y);
      }
    return count;
  }
  // Dark pixels of the limited label's glyphs in a band of pixel columns, below `depth` pixels from its top.
  int Ink(int left, int right, int depth) const {
    int count = 0;
    for (int y = 760 + depth; y < 1160; ++y)
      for (int x = left; x < right; ++x) count += picture_.At(x, y).g < 200;
    return count;
  }
  int InkBelow(float width, int depth) const {
    return Ink(static_cast<int>(270 - width / 2), static_cast<int>(270 + width / 2), depth);
  }
  Picture picture_;
};

TEST_F(TextLinesTest, ALimitedTextShowsWhatItsLinesHoldAndEndsInAnEllipsis) {
  struct Case {
    const char* what;
    int maxLines;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"a third line is cut, the second ends in the ellipsis", 2, "one\ntwo\nthree", "one\ntwo\xE2\x80\xA6"},
      {"within the limit nothing changes", 2, "one\ntwo", "one\ntwo"},
      {"one line kept", 1, "one\ntwo", "one\xE2\x80\xA6"},
      {"no limit", 0, "one\ntwo\nthree", "one\ntwo\nthree"},
  };
  for (const Case& c : cases) {
    Draw(400, c.maxLines, c.text, c.shown);
    EXPECT_EQ(Differences(400), 0) << c.what;
  }
}

TEST_F(TextLinesTest, ALimitedTextStaysInsideItsBox) {
  const std::string longName = "Practise the cello for half an hour before breakfast every single day";
  constexpr float WIDTH = 420;
  constexpr int LINE = 47;  // DejaVu Sans at 40 pixels
  Draw(WIDTH, 2, longName, longName);
  EXPECT_EQ(InkBelow(WIDTH, 2 * LINE + 2), 0) << "nothing past the second line";
  EXPECT_GT(InkBelow(WIDTH, LINE + 2), 100) << "the second line";
  // The plain text wraps into more lines; the limited one draws the same first line.
  Draw(WIDTH, 1, longName, longName.substr(0, longName.find(" for")));
  int firstLineDifferences = 0;
  for (int y = 760; y < 760 + LINE; ++y)
    for (int x = 60; x < 60 + 120; ++x) firstLineDifferences += picture_.At(x, y) != picture_.At(x + 540, y);
  EXPECT_EQ(firstLineDifferences, 0) << "the start of the line is the text's own";
  // A word longer than the box, which no wrap can break, is cut with its ellipsis inside the box.
  Draw(300, 1, "Pneumonoultramicroscopicsilicovolcanoconiosis", "");
  EXPECT_GT(Ink(120, 420, 0), 300) << "the cut word";
  EXPECT_EQ(Ink(421, 640, 0), 0) << "nothing right of the box";
}

}  // namespace
}  // namespace tidewell::platform::desktop

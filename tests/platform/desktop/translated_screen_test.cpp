// The settings panel drawn in languages of other scripts: real glyphs, not the
// boxes a font draws for characters it lacks.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"
#include "platform/color.h"
#include "platform/desktop/offscreen.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sqlite_preferences.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"

namespace tidewell::platform::desktop {
namespace {

constexpr Color TEXT_BROWN{102, 71, 61, 255};

bool Near(Color a, Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels close to the text colour in a canvas rectangle (centre, size) of a canvas-sized picture.
int TextPixels(const Picture& picture, Vec2 centre, Vec2 size) {
  int count = 0;
  for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; ++y)
    for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; ++x)
      count += Near(picture.At(static_cast<int>(x + 540), static_cast<int>(960 - y)), TEXT_BROWN, 40);
  return count;
}

Picture SettingsPanelIn(std::string_view language, const std::filesystem::path& screenshot) {
  const tidewell::testing::TempDir folder("tidewell-translated");
  const auto dataDir = folder.Path() / "default";
  std::filesystem::create_directories(dataDir);
  {
    SqlitePreferences preferences(dataDir / "preferences.sqlite");
    preferences.SetString("STATE", fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true,)"
                                               R"("preferredLanguage":"{}"}})",
                                               language));
    preferences.Flush();
  }
  ManualClock clock(*DateTime::ParseIso("2026-12-26T09:30:00"));
  HeadlessDevice device;
  RecordingAudio audio;
  App app(FrontEnd{clock, device, audio}, RunOptions{dataDir, TIDEWELL_ASSET_DIR, "en-US", 1});
  for (int frame = 0; frame < 600 && !app.StartupFinished(); ++frame) app.RunFrame(1.0 / 60);
  EXPECT_TRUE(app.StartupFinished());
  app.CurrentScene().Find("Canvas/Settings").SetActive(true);
  app.RunFrame(0.5);  // past the panel's fade-in
  Picture picture = RenderOffscreen(app.CurrentScene(), std::filesystem::path(TIDEWELL_ASSET_DIR) / "images");
  SavePng(picture, screenshot);
  return picture;
}

// The caption of the music switch, fourth row of the panel, left of its switch.
constexpr Vec2 MUSIC_CAPTION{-100, 432};
constexpr Vec2 CAPTION_AREA{700, 70};

TEST(TranslatedScreenTest, SettingsPanelInJapaneseAndVietnameseShowsItsCaptions) {
  const std::filesystem::path out = std::filesystem::path(TIDEWELL_SOURCE_DIR) / "build";
  const std::filesystem::path folder = std::filesystem::exists(out) ? out : std::filesystem::temp_directory_path();
  for (const char* language : {"ja", "vi"}) {
    const Picture picture = SettingsPanelIn(language, folder / fmt::format("settings-{}.png", language));
    EXPECT_GT(TextPixels(picture, MUSIC_CAPTION, CAPTION_AREA), 150) << language << ": the music caption is drawn";
    EXPECT_GT(TextPixels(picture, {-100, 690}, CAPTION_AREA), 300) << language << ": the challenge mode caption";
  }
}

// A known Chinese and Japanese text, drawn as the scene's text is, against
// characters no font has: real glyphs differ from the missing-glyph boxes.
class GlyphTest : public tidewell::testing::SceneFixture {
 protected:
  Picture Draw(std::string_view text) {
    Load(fmt::format(R"({{ "roots": [ {{ "name": "Canvas", "rect": {{ "w": 1080, "h": 1920 }},
      "image": {{ "color": "FFFFFF" }}, "children": [ {{ "name": "Label", "rect": {{ "w": 1000, "h": 200 }},
      "text": {{ "text": "{}", "color": "66473D", "size": 120 }} }} ] }} ] }})",
                     text));
    return RenderOffscreen(Scene(), std::filesystem::path(TIDEWELL_ASSET_DIR) / "images");
  }
  static int Differing(const Picture& a, const Picture& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += !Near(a.pixels[i], b.pixels[i], 8);
    return differing;
  }
};

TEST_F(GlyphTest, ChineseJapaneseAndLatinDiacriticsAreRealGlyphs) {
  const Picture missing = Draw("\U000F0001\U000F0002");  // private use: no font draws these
  for (const char* text : {"音楽", "设置", "ớạ", "ış"}) {
    const Picture drawn = Draw(text);
    EXPECT_GT(TextPixels(drawn, {0, 0}, {1000, 200}), 500) << text << " is drawn";
    EXPECT_GT(Differing(drawn, missing), 2000) << text << " is not drawn as missing-glyph boxes";
  }
}

}  // namespace
}  // namespace tidewell::platform::desktop

// The renderer checked on real pixels, drawn off-screen with no display.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/desktop/hit_test.h"
#include "platform/desktop/offscreen.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/profile_files.h"
#include "platform/rect_transform.h"
#include "platform/sqlite_preferences.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"

namespace tidewell::platform::desktop {
namespace {

using testing::SceneFixture;
using testing::TempDir;

// The canvas image in SCREEN has this same colour (FFF4E6), so a pixel expected to be BACKGROUND
// is one where no other object may have drawn.
constexpr Color BACKGROUND{255, 244, 230, 255};
// The label's colour in SCREEN, 66473D, as channel values.
constexpr Color TEXT_BROWN{102, 71, 61, 255};

// Compares channel by channel, alpha included, so a single channel beyond the tolerance is enough
// to fail. The small default only absorbs rounding when colours are blended.
bool Near(Color a, Color b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

// Pixels of a canvas rectangle (centre, size) that are close to `color`.
int CountNear(const Picture& picture, Vec2 centre, Vec2 size, Color color) {
  // Samples once per canvas unit, not per pixel, so the two agree only in a picture of 1080 x
  // 1920. The far edges are left out: a 400 x 200 rectangle gives 80,000 samples. The tolerance of
  // 24 also accepts slightly blended pixels, but must not grow: BACKGROUND's blue of 230 is 25
  // away from white, which is all that keeps the background from counting as white in the outline
  // test.
  int count = 0;
  for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; ++y)
    for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; ++x)
      count += Near(picture.AtCanvas({x, y}), color, 24);
  return count;
}

std::string Hex(Color color) { return color.ToHex(); }

// A rectangle is placed by its centre, relative to its parent's centre, with y upwards. Panel at
// (-270, 480) with 400 x 300 thus covers x -470 to -70 and y 330 to 630. The tests sample fixed
// points worked out from these numbers, so moving or resizing an object here means moving its
// points too. No file exists for the sprite "nowhere", which the fallback and log checks rely on.
constexpr std::string_view SCREEN = R"({ "roots": [ { "name": "Canvas", "rect": { "w": 1080, "h": 1920 },
  "image": { "color": "FFF4E6" }, "children": [
    { "name": "Panel", "rect": { "x": -270, "y": 480, "w": 400, "h": 300 }, "image": { "color": "3366CC" } },
    { "name": "Rounded", "rect": { "x": -270, "y": 0, "w": 400, "h": 300 }, "image": { "color": "3366CC", "radius": 60 } },
    { "name": "Label", "rect": { "x": 270, "y": 480, "w": 400, "h": 200 },
      "text": { "text": "Hello", "color": "66473D", "size": 90, "bold": true } },
    { "name": "Hidden", "active": false, "rect": { "x": 270, "y": -480, "w": 400, "h": 300 },
      "image": { "color": "FF0000" }, "children": [
        { "name": "Inside", "rect": { "w": 300, "h": 100 }, "text": { "text": "Hidden", "size": 60 } } ] },
    { "name": "Bar", "rect": { "x": -270, "y": -480, "w": 400, "h": 60, "rotation": 90 }, "image": { "color": "00AA00" } },
    { "name": "Sprite", "rect": { "x": 270, "y": 0, "w": 200, "h": 200 }, "image": { "sprite": "half", "color": "0000FF" } },
    { "name": "Missing", "rect": { "x": 270, "y": 200, "w": 100, "h": 100 }, "image": { "sprite": "nowhere", "color": "AA00AA" } },
    { "name": "List", "rect": { "x": 0, "y": -800, "w": 400, "h": 100 }, "scrollView": { "content": "Content" },
      "children": [ { "name": "Content", "rect": { "w": 400, "h": 300 }, "image": { "color": "000000" } } ] },
    { "name": "Switch", "rect": { "x": -400, "y": 800, "w": 200, "h": 100 }, "toggle": { "isOn": true } },
    { "name": "Press", "rect": { "x": 300, "y": 800, "w": 200, "h": 100 }, "image": { "color": "C8C8C8" },
      "button": { "onClick": ["Probe.Clicked"] }, "behaviours": ["Probe"] },
    { "name": "Card", "rect": { "x": 0, "y": -300, "w": 300, "h": 200 },
      "image": { "color": "FFFFFF", "radius": 30, "edge": 6, "edgeColor": "CC0000", "shadow": 40, "shadowColor": "000000A0" } }
  ] } ] })";

class OffscreenRenderTest : public SceneFixture {
 protected:
  // The stream is a temporary, closed at the end of its statement, so the sprite is complete on
  // disk before any test draws. Its white half takes on the tint: with the colour 0000FF it comes
  // out as plain blue.
  OffscreenRenderTest() {
    // White on the left half, transparent on the right.
    std::ofstream(imageDir_ / "half.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect width='10' height='20' fill='#fff'/></svg>";
    Load(SCREEN);
  }

  // Draws the scene as it is at the moment of the call, so a test can change an object and call
  // again to see the difference. At the default size one canvas unit is one pixel.
  Picture Render(int width = 1080, int height = 1920) { return RenderOffscreen(Scene(), imageDir_, width, height); }

  TempDir images_{"tidewell-images"};
  // Bound to a path held by images_, so it has to stay declared after it: members are initialised
  // in the order of their declaration.
  const std::filesystem::path& imageDir_ = images_.Path();
};

TEST_F(OffscreenRenderTest, ImagesFillTheirRectanglesInTheirColour) {
  // One picture serves all the cases, and EXPECT lets the remaining ones run after a failure.
  const Picture picture = Render();
  ASSERT_EQ(picture.width, 1080);
  ASSERT_EQ(picture.height, 1920);
  struct Case {
    const char* what;
    Vec2 at;
    Color expected;
  };
  // The less obvious points: the rounded corner's arc is centred 60 in from both sides, at (-410,
  // 90), and (-466, 146) is about 79 from there, so outside the radius. The upright bar reaches
  // 200 up and down but only 30 sideways; (-130, -480) would lie inside it without the rotation.
  // The list's viewport covers y -850 to -750, while its content is placed at -950 to -650, so
  // only clipping keeps -900 clear.
  const Case cases[] = {
      {"inside a flat panel", {-270, 480}, {51, 102, 204, 255}},
      {"near a flat panel's corner", {-465, 625}, {51, 102, 204, 255}},
      {"just outside the panel", {-270, 640}, BACKGROUND},
      {"inside a rounded panel", {-270, 0}, {51, 102, 204, 255}},
      {"the rounded panel's cut corner", {-466, 146}, BACKGROUND},
      {"a hidden panel draws nothing", {270, -480}, BACKGROUND},
      {"a bar turned upright: along it", {-270, -320}, {0, 170, 0, 255}},
      {"a bar turned upright: across it", {-130, -480}, BACKGROUND},
      {"the drawn half of a tinted sprite", {220, 0}, {0, 0, 255, 255}},
      {"the transparent half of the sprite", {320, 0}, BACKGROUND},
      {"a missing sprite falls back to a flat shape", {270, 200}, {170, 0, 170, 255}},
      {"scrolled content inside its viewport", {0, -790}, {0, 0, 0, 255}},
      {"scrolled content clipped outside its viewport", {0, -900}, BACKGROUND},
      {"an on switch shows its knob on the right", {-335, 800}, {255, 253, 248, 255}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(picture.AtCanvas(c.at), c.expected))
        << c.what << ": " << Hex(picture.AtCanvas(c.at)) << " instead of " << Hex(c.expected);
}

// A card: its colour inside, its edge line along the border, and a shadow
// that is darkest next to it, fades out at its reach and falls below it.
TEST_F(OffscreenRenderTest, CardsHaveAnEdgeAndASoftShadow) {
  const Picture picture = Render();
  struct Case {
    const char* what;
    Vec2 at;
    Color expected;
    int tolerance;
  };
  // The card reaches 150 sideways and 100 up and down from its centre. Points at 97 and 147 are 3
  // inside its border, in the middle of the 6 unit edge line. The last point is 60 above the card,
  // beyond the shadow's 40. The edge line gets a wider tolerance than the flat areas.
  const Case cases[] = {
      {"inside the card", {0, -300}, {255, 255, 255, 255}, 2},
      {"on its edge line", {0, -300 + 97}, {204, 0, 0, 255}, 8},
      {"on its left edge line", {-147, -300}, {204, 0, 0, 255}, 8},
      {"past the shadow's reach", {0, -300 + 100 + 60}, BACKGROUND, 2},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(picture.AtCanvas(c.at), c.expected, c.tolerance))
        << c.what << ": " << Hex(picture.AtCanvas(c.at)) << " instead of " << Hex(c.expected);
  // The green that the shadow takes from the background: 0 where it is untouched, 244 under solid
  // black. One channel is enough, as the shadow's colour is black.
  auto darkness = [&](Vec2 at) { return BACKGROUND.g - picture.AtCanvas(at).g; };
  // The card's bottom is at y -400 and its top at -200. The samples lie 6 and 34 below the bottom
  // and 6 above the top. The two at 6 are equally far from the card, so a difference between them
  // can only come from the shadow being shifted downwards.
  const int nearBelow = darkness({0, -300 - 100 - 6});
  const int farBelow = darkness({0, -300 - 100 - 34});
  const int nearAbove = darkness({0, -300 + 100 + 6});
  EXPECT_GT(nearBelow, farBelow) << "the shadow fades with distance";
  EXPECT_GT(farBelow, 0) << "the shadow reaches out";
  EXPECT_GT(nearBelow, nearAbove) << "the shadow falls below the card";
  EXPECT_GT(nearAbove, 0) << "the shadow surrounds the card";
}

TEST_F(OffscreenRenderTest, TextsAreDrawnInTheirColourAndHiddenOnesAreNot) {
  const Picture picture = Render();
  // A lower bound out of 80,000 samples: it proves that glyphs were drawn without tying the test
  // to their exact shapes.
  EXPECT_GT(CountNear(picture, {270, 480}, {400, 200}, TEXT_BROWN), 1500) << "the label's glyphs";
  // The text's own object is not marked inactive, only its parent is, so this also checks that
  // hiding a parent hides its children.
  EXPECT_EQ(CountNear(picture, {270, -480}, {300, 100}, {0, 0, 0, 255}), 0) << "the hidden text";
}

TEST_F(OffscreenRenderTest, OutlinesSurroundTheText) {
  auto& label = Find("Canvas/Label").Get<Text>();
  const Color outline{255, 255, 255, 255};
  // Nothing may count as white before the outline is set, or the count after it would prove
  // nothing.
  EXPECT_EQ(CountNear(Render(), {270, 480}, {400, 200}, outline), 0);
  label.outlineSize = 4;
  label.outlineColor = outline;
  EXPECT_GT(CountNear(Render(), {270, 480}, {400, 200}, outline), 300);
}

TEST_F(OffscreenRenderTest, PressedAndDisabledControlsLookDifferent) {
  auto& button = Find("Canvas/Press").Get<Button>();
  const Color normal = Render().AtCanvas({300, 800});
  button.OnPointerDown({});
  const Color pressed = Render().AtCanvas({300, 800});
  // Released before the button is disabled, so that the last picture shows the disabled look alone
  // and not a pressed one as well.
  button.OnPointerUp({});
  button.interactable = false;
  const Color disabled = Render().AtCanvas({300, 800});
  EXPECT_TRUE(Near(normal, {200, 200, 200, 255})) << Hex(normal);
  EXPECT_LT(pressed.r, normal.r) << "pressed darkens";
  EXPECT_FALSE(Near(disabled, normal)) << "disabled fades";
}

TEST_F(OffscreenRenderTest, AWindowOfAnotherShapeLetterboxesTheScaledCanvas) {
  // The height decides the scale: 960 / 1920 is 0.5, less than 1600 / 1080. The canvas is then 540
  // pixels wide and centred, from x 530 to 1070, which leaves both 100 and 1500 in the bars. At
  // takes picture pixels counted from the top left, unlike AtCanvas.
  const Picture picture = Render(1600, 960);  // the canvas at half size, 260 pixels of bar on each side
  const Color bar = LETTERBOX_COLOR;
  EXPECT_TRUE(Near(picture.At(100, 480), bar)) << Hex(picture.At(100, 480));
  EXPECT_TRUE(Near(picture.At(1500, 480), bar)) << Hex(picture.At(1500, 480));
  // The panel at (-270, 480) lands at 800 + (-270) / 2, 480 - 480 / 2.
  EXPECT_TRUE(Near(picture.At(665, 240), {51, 102, 204, 255})) << Hex(picture.At(665, 240));
}

// A long session draws sprites at ever new sizes (a resized window, growing
// bars): the cache stays bounded, and a sprite that cannot be drawn is told
// to the log once, not to standard error.
TEST_F(OffscreenRenderTest, TheTextureCacheIsBoundedAndProblemsGoToTheLog) {
  // The same target draws every frame, because the texture count is asked of it. At 270 x 480 it
  // is a quarter of the canvas in each direction.
  OffscreenTarget target(imageDir_, 270, 480);
  auto& sprite = Find("Canvas/Sprite").Get<RectTransform>();
  ::testing::internal::CaptureStderr();
  // Goes 50 sizes past the limit, so the bound can only hold if older textures are dropped.
  const int sizes = static_cast<int>(TEXTURE_CACHE_LIMIT) + 50;
  for (int size = 1; size <= sizes; ++size) {
    // Four canvas units make one pixel here, so each round draws the sprite one pixel larger, at a
    // size not drawn before.
    const float canvasUnits = 4.0f * static_cast<float>(size);  // one pixel of the quarter-size target
    sprite.size = {canvasUnits, canvasUnits};
    target.Draw(Scene());
    // Checked after each frame rather than once at the end, so that a cache that outgrows its
    // limit for a while fails too.
    ASSERT_LE(target.CachedTextures(), TEXTURE_CACHE_LIMIT) << size;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The object with the sprite "nowhere" is part of every frame drawn above, yet only one entry
  // may name it.
  int missing = 0;
  for (const std::string& entry : services.log.Entries())
    if (entry.starts_with("Cannot draw the sprite \"nowhere\"")) ++missing;
  EXPECT_EQ(missing, 1);
}

TEST_F(OffscreenRenderTest, SavesAPngFileAndSaysWhenItCannot) {
  const auto file = imageDir_ / "shot.png";
  SavePng(Render(), file);
  // Only shows that a picture of plausible size was written; the contents are not read back.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // The folder does not exist, and saving must report that by throwing instead of returning as if
  // the file were there.
  EXPECT_THROW(SavePng(Render(), imageDir_ / "no-such-folder" / "shot.png"), std::runtime_error);
}

// A panel opening: drawn fading and growing, while a tap already finds its
// controls where they will be.
class OpeningPanelTest : public SceneFixture {
 protected:
  OpeningPanelTest() {
    // Track keys are pairs of time and value: over 0.2 seconds the opacity goes from 0 to 1 and
    // the scale from 0.5 to 1. The panel starts inactive so that the tests decide when it opens.
    Load(R"({ "roots": [ { "name": "Canvas", "rect": { "w": 1080, "h": 1920 }, "image": { "color": "FFF4E6" },
      "children": [ { "name": "Panel", "active": false, "rect": { "w": 400, "h": 400 }, "image": { "color": "000000" },
        "motion": { "tracks": [ { "property": "shownAlpha", "keys": [[0, 0], [0.2, 1]] },
                                { "property": "shownScale", "keys": [[0, 0.5], [0.2, 1]] } ] },
        "children": [ { "name": "Button", "rect": { "x": 150, "y": 150, "w": 100, "h": 100 },
                        "image": { "color": "000000" }, "button": {} } ] } ] } ] })");
    // The activation is queued as input and carried out by the next frame. The frame after that
    // moves 0.1 seconds into the tracks, to opacity 0.5 and scale 0.75, which is where both tests
    // begin.
    engine->QueueInput([](platform::Scene& scene) { scene.Find("Canvas/Panel").SetActive(true); });
    Frame();
    Frame(0.1);  // halfway through
  }
  Picture Render() { return RenderOffscreen(Scene(), images_.Path()); }
  TempDir images_{"tidewell-images"};
};

TEST_F(OpeningPanelTest, IsDrawnAtItsShownOpacityAndScale) {
  const Picture halfway = Render();
  // Black at half opacity halves the background: 255, 244 and 230 become about 128, 122 and 115.
  EXPECT_TRUE(Near(halfway.AtCanvas({0, 0}), {128, 122, 115, 255}, 3)) << Hex(halfway.AtCanvas({0, 0}));
  // At scale 0.75 the panel's half width of 200 shrinks to 150, so 175 is still outside. Fully
  // open, the same point is inside, as checked below.
  EXPECT_TRUE(Near(halfway.AtCanvas({175, 0}), BACKGROUND)) << "outside the panel at three quarters of its size";
  Frame(0.1);
  const Picture open = Render();
  EXPECT_TRUE(Near(open.AtCanvas({0, 0}), {0, 0, 0, 255})) << Hex(open.AtCanvas({0, 0}));
  EXPECT_TRUE(Near(open.AtCanvas({175, 0}), {0, 0, 0, 255}));
}

TEST_F(OpeningPanelTest, ATapFindsItsControlsWhereTheyWillBe) {
  // At full size the button covers 100 to 200 on both axes, so (190, 190) hits it only if the test
  // ignores the shown scale.
  const GameObject* hit = HitTest(Scene(), {190, 190});  // drawn, the button ends at 150 yet
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Name(), "Button");
}

// The real app's first start: the tutorial on top, drawn in the app's art.
TEST(FirstStartScreenTest, ShowsTheTutorialOverTheMainScreen) {
  const TempDir folder("tidewell-first-start");
  // The folder is left uncreated and without preferences, which is what makes this a first start.
  const auto dataDir = folder.Path() / "default";
  // A fixed time keeps the picture independent of the day the test runs.
  ManualClock clock(*DateTime::ParseIso("2026-12-26T09:30:00"));
  HeadlessDevice device;
  RecordingAudio audio;
  // Declared outside the block so that the picture outlives the app. The clock, device and audio
  // also come before the app, and so are destroyed after it.
  Picture picture;
  {
    App app(FrontEnd{clock, device, audio}, RunOptions{dataDir, TIDEWELL_ASSET_DIR, "en-US", 1});
    // Gives up after 600 frames, ten seconds of app time; the assertion below tells a finished
    // start from one that ran out of frames.
    for (int frame = 0; frame < 600 && !app.StartupFinished(); ++frame) {
      // Waiting before each frame keeps the number of frames needed from depending on how fast
      // background work gets done.
      app.WaitForBackgroundWork();
      app.RunFrame(1.0 / 60);
    }
    ASSERT_TRUE(app.StartupFinished());
    ASSERT_TRUE(app.CurrentScene().Find("Canvas/Tutorial").ActiveSelf());
    picture = RenderOffscreen(app.CurrentScene(), std::filesystem::path(TIDEWELL_ASSET_DIR) / "images");
  }
  // The first step: the button to tap, its pointing hand's hint, and the welcome over the dimmed room.
  EXPECT_TRUE(Near(picture.AtCanvas({-200, 230}), *Color::FromHex("FFB38A"))) << Hex(picture.AtCanvas({-200, 230}));
  EXPECT_TRUE(Near(picture.AtCanvas({-50, -130}), *Color::FromHex("FFF8EE"))) << Hex(picture.AtCanvas({-50, -130}));
  EXPECT_GT(CountNear(picture, {0, 430}, {900, 240}, *Color::FromHex("FFF8EE")), 2000) << "the welcome";
}

}  // namespace
}  // namespace tidewell::platform::desktop

namespace tidewell::platform::desktop {
namespace {

// The main screen once the first-start popups are answered: the health bar's
// fill is drawn in its colour, only inside its rectangle, sized by health.
TEST(MainScreenRenderTest, HealthBarFillShowsItsColourInsideItsRectangle) {
  const TempDir folder("tidewell-health-bar");
  const auto dataDir = folder.Path() / "default";
  std::filesystem::create_directories(dataDir);
  {
    // Seeds the profile before the app starts, at the path ProfileFiles gives for the same folder.
    // The block ends the preferences' life before the app opens that folder.
    SqlitePreferences preferences(ProfileFiles(dataDir).Preferences());
    // The answered announcement, name and tutorial keep the popups off the main screen; a health
    // of 50 gives the half-full bar that the points below are worked out for.
    preferences.SetString("STATE", R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"health":50})");
    preferences.Flush();
  }
  ManualClock clock(*DateTime::ParseIso("2026-12-26T09:30:00"));
  HeadlessDevice device;
  RecordingAudio audio;
  Picture picture;
  {
    App app(FrontEnd{clock, device, audio}, RunOptions{dataDir, TIDEWELL_ASSET_DIR, "en-US", 1});
    for (int frame = 0; frame < 600 && !app.StartupFinished(); ++frame) app.RunFrame(1.0 / 60);
    ASSERT_TRUE(app.StartupFinished());
    picture = RenderOffscreen(app.CurrentScene(), std::filesystem::path(TIDEWELL_ASSET_DIR) / "images");
  }
  // "Menu/Health" sits at (225, 890); at 50 % its fill spans 92 units around that centre.
  const Color orange = *Color::FromHex("FFAF6E");
  // At x 185, just inside the fill's left end at 225 - 46 = 179.
  const Color fill = picture.AtCanvas({225 - 40, 890 + 16});
  EXPECT_TRUE(Near(fill, orange, 12)) << Hex(fill);
  EXPECT_GT(CountNear(picture, {225, 890}, {90, 44}, orange), 1000) << "the fill";
  // Looks at x 290 to 310, past the fill's right end at 225 + 46 = 271.
  EXPECT_EQ(CountNear(picture, {225 + 75, 890}, {20, 30}, orange), 0) << "no fill past 50 %";
}

}  // namespace
}  // namespace tidewell::platform::desktop

// The shipped art is complete: every catalogue item, dirty item, mood and
// every sprite the screen data names has a picture that the renderer draws.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pet/store_catalogue.h"
#include "platform/desktop/offscreen.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"

namespace tidewell::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The macro has to expand to a string literal, because it is joined to "/assets" by literal
// concatenation.
const fs::path ASSETS = TIDEWELL_SOURCE_DIR "/assets";
// Nine cells of 120 fill the canvas width of 1080 exactly, and 1920 / 120 gives 16 rows, so one
// page holds 144 sprites.
constexpr int COLUMNS = 9;
constexpr int CELL = 120;  // canvas units, and pixels at the canvas's own size
// Must stay the same colour as the canvas image "FF00FF" below, or the bare background would count
// as drawn pixels.
constexpr platform::Color BACKDROP{255, 0, 255, 255};

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Allows each channel to differ by up to 8 and ignores alpha, so 247 still passes for 255 but 246
// does not.
bool Near(platform::Color a, platform::Color b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

class ArtTest : public SceneFixture {
 protected:
  // The sprites of `names` that have no file or draw nothing of their own: a
  // sprite the renderer cannot load falls back to a plain white square.
  std::vector<std::string> Undrawable(const std::vector<std::string>& names,
                                      const fs::path& imageDir = ASSETS / "images") {
    std::vector<std::string> failed;
    constexpr std::size_t PER_PAGE = COLUMNS * (1920 / CELL);
    // Each page is rendered on its own: 150 names make one page of 144 and one of 6. An empty list
    // renders nothing and reports no failure.
    for (std::size_t first = 0; first < names.size(); first += PER_PAGE) {
      const std::vector<std::string> page(
          names.begin() + static_cast<std::ptrdiff_t>(first),
          names.begin() + static_cast<std::ptrdiff_t>(std::min(first + PER_PAGE, names.size())));
      for (const std::string& name : UndrawableOnOnePage(page, imageDir)) failed.push_back(name);
    }
    return failed;
  }

 private:
  // Builds a one-canvas scene with a sprite in each cell, renders it off screen and counts the
  // pixels in each cell that can only come from the picture. Failures come back in the order of
  // `names`, which the tests compare against.
  std::vector<std::string> UndrawableOnOnePage(const std::vector<std::string>& names, const fs::path& imageDir) {
    json cells = json::array();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto [x, y] = CellCentre(i);
      // Sprites are 116 wide in cells of 120, so neighbours stay 4 units apart and cannot lend
      // each other pixels.
      cells.push_back({{"name", std::to_string(i)},
                       {"rect", {{"x", x}, {"y", y}, {"w", CELL - 4}, {"h", CELL - 4}}},
                       {"image", {{"sprite", names[i]}}}});
    }
    json canvas{{"name", "Canvas"},
                {"rect", {{"w", 1080}, {"h", 1920}}},
                {"image", {{"color", "FF00FF"}}},
                {"children", cells}};
    Load(json{{"roots", json::array({canvas})}}.dump());
    const platform::desktop::Picture picture = platform::desktop::RenderOffscreen(Scene(), imageDir);
    std::vector<std::string> failed;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto [x, y] = CellCentre(i);
      // The loops run from -57 to 56, just inside the sprite's half width of 58, so blended edge
      // pixels of a white fallback square are not counted.
      int drawn = 0;
      for (int dy = -CELL / 2 + 3; dy < CELL / 2 - 3; ++dy)
        for (int dx = -CELL / 2 + 3; dx < CELL / 2 - 3; ++dx) {
          // Canvas coordinates start at the centre with y upwards, the picture's at the top left
          // with y downwards. Cell 0 is centred on (-480, 900), which becomes pixel (60, 60).
          const platform::Color pixel = picture.At(static_cast<int>(x) + 540 + dx, 960 - static_cast<int>(y) + dy);
          // White is left out because it is the fallback's colour, so a sprite drawn purely in
          // white or in the backdrop's colour counts as undrawn.
          drawn += !Near(pixel, BACKDROP) && !Near(pixel, platform::Color{255, 255, 255, 255});
        }
      const bool exists = fs::exists(imageDir / (names[i] + ".svg"));
      // A small face feature in the costume frame is only a few pixels.
      if (!exists || drawn < 6) failed.push_back(names[i]);
    }
    return failed;
  }

  // Cells fill row by row from the top left. Index 10 is column 1 of row 1, so its centre is
  // (-360, 780).
  static std::pair<float, float> CellCentre(std::size_t index) {
    return {-540.0f + CELL * (static_cast<float>(index % COLUMNS) + 0.5f),
            960.0f - CELL * (static_cast<float>(index / COLUMNS) + 0.5f)};
  }
};

// Every sprite named under `object`, depth first.
void CollectSprites(const json& object, std::set<std::string>& sprites) {
  if (object.is_object()) {
    // The key is tested first because indexing a const json object with a missing key is undefined
    // behaviour.
    if (object.contains("image") && object["image"].contains("sprite"))
      sprites.insert(object["image"]["sprite"].get<std::string>());
    // Goes into every value, so nested children are reached whatever their key is called. Strings
    // and numbers match neither branch and end the recursion.
    for (const auto& [key, value] : object.items()) CollectSprites(value, sprites);
  } else if (object.is_array()) {
    for (const json& item : object) CollectSprites(item, sprites);
  }
}

TEST_F(ArtTest, EveryCatalogueItemHasItsPicture) {
  std::vector<std::string> names;
  for (const StoreItem& item : ExpandStoreCatalogue()) names.push_back("items/" + item.id);
  EXPECT_EQ(Undrawable(names), std::vector<std::string>{});
}

TEST_F(ArtTest, EveryDirtyItemAndMoodIsDrawn) {
  const json rooms = ReadJson(ASSETS / "scene/rooms.json");
  std::vector<std::string> names;
  std::vector<std::string> unpictured;
  for (const json& room : rooms["children"]) {
    // The bucket and childless entries hold no dirt. Skipping the childless ones also keeps the
    // [0] below within bounds.
    if (!room.contains("children") || room["name"] == "DraggablesBucket") continue;
    for (const json& part : room["children"][0]["children"]) {
      if (part["name"] != "ITEMSTOCLEAN" && part["name"] != "ITEMSTOCLEANAFTER100") continue;
      for (const json& dirt : part["children"]) {
        const std::string where = room["name"].get<std::string>() + "/" + part["name"].get<std::string>() + "/" +
                                  dirt["name"].get<std::string>();
        // A missing picture is noted by its full path instead of stopping the walk, so one run
        // names all the gaps.
        if (!dirt.contains("image") || !dirt["image"].contains("sprite"))
          unpictured.push_back(where);
        else
          names.push_back(dirt["image"]["sprite"]);
      }
    }
  }
  // Counts pictured and unpictured dirt together, 116 in all, so a renamed list or part fails here
  // instead of quietly leaving items unchecked.
  EXPECT_EQ(names.size() + unpictured.size(), 100u + 4 * 4);  // "0" to "99" and four alternatives per room
  const json moods = ReadJson(ASSETS / "scene/habit_tracker/moods.json");
  for (const json& face : moods["children"][0]["children"]) {
    if (!face.contains("image") || !face["image"].contains("sprite"))
      unpictured.push_back(face["name"]);
    else
      names.push_back(face["image"]["sprite"]);
  }
  EXPECT_EQ(moods["children"][0]["children"].size(), 15u);
  EXPECT_EQ(unpictured, std::vector<std::string>{});
  // std::unique drops only adjacent duplicates, so the names must be sorted first. A sprite that
  // several items share is then drawn once.
  std::ranges::sort(names);
  names.erase(std::unique(names.begin(), names.end()), names.end());
  EXPECT_EQ(Undrawable(names), std::vector<std::string>{});
}

TEST_F(ArtTest, EverySpriteTheScreenDataNamesIsDrawn) {
  std::set<std::string> sprites;
  for (const auto& entry : fs::recursive_directory_iterator(ASSETS / "scene"))
    if (entry.path().extension() == ".json") CollectSprites(ReadJson(entry.path()), sprites);
  // Without this, a scene folder with no sprites in it would let the test pass having checked
  // nothing.
  ASSERT_FALSE(sprites.empty());
  EXPECT_EQ(Undrawable({sprites.begin(), sprites.end()}), std::vector<std::string>{});
}

// The check itself: a missing sprite, one that is no SVG and an empty one are caught.
TEST_F(ArtTest, MissingBrokenAndEmptyPicturesAreCaught) {
  const TempDir images("tidewell-art");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // renderer reads it.
  std::ofstream(images.Path() / "broken.svg") << "not a picture";
  std::ofstream(images.Path() / "empty.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'></svg>";
  // One good picture shows that the check does not simply reject everything in a temporary folder.
  fs::copy_file(ASSETS / "images/items/wizardhat0.svg", images.Path() / "hat.svg");
  EXPECT_EQ(Undrawable({"nowhere", "broken", "empty", "hat"}, images.Path()),
            (std::vector<std::string>{"nowhere", "broken", "empty"}));
}

}  // namespace
}  // namespace tidewell::testing

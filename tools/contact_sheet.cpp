// Renders every picture of the app's art with its sprite name into a few PNG
// sheets, through the app's own renderer, so the whole set can be looked over
// at once.
//
//   contact_sheet IMAGE_DIR OUT_DIR   writes OUT_DIR/items-<n>.png, costumes-<n>.png and more-<n>.png
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"
#include "platform/desktop/offscreen.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int COLUMNS = 8;
constexpr int ROWS = 14;
constexpr float CELL_WIDTH = 1080.0f / COLUMNS;
constexpr float CELL_HEIGHT = 1920.0f / ROWS;
constexpr float PICTURE = 100;  // the longer side of a picture in its cell
constexpr float SCALE = 1.5f;   // pixels per canvas unit in the written sheets

struct Sprite {
  std::string name;  // path under the image folder, without ".svg"
  float aspect;      // width over height
};

// The width over the height an SVG declares.
float AspectOf(const fs::path& file) {
  std::ifstream in(file);
  std::string head(512, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  std::smatch width, height;
  static const std::regex WIDTH(R"(width="([0-9.]+)\")"), HEIGHT(R"(height="([0-9.]+)\")");
  if (!std::regex_search(head, width, WIDTH) || !std::regex_search(head, height, HEIGHT)) return 1;
  return std::stof(width[1]) / std::stof(height[1]);
}

// The catalogue's pictures, the costumes on the pet, and the rest of the art.
std::map<std::string, std::vector<Sprite>> SpritesByGroup(const fs::path& imageDir) {
  std::map<std::string, std::vector<Sprite>> groups;
  for (const auto& entry : fs::recursive_directory_iterator(imageDir)) {
    if (entry.path().extension() != ".svg") continue;
    const fs::path relative = fs::relative(entry.path(), imageDir).replace_extension();
    const std::string folder = relative.has_parent_path() ? relative.begin()->string() : "";
    const std::string group = folder == "items" || folder == "costumes" ? folder : "more";
    groups[group].push_back({relative.generic_string(), AspectOf(entry.path())});
  }
  for (auto& [group, sprites] : groups) std::ranges::sort(sprites, {}, &Sprite::name);
  return groups;
}

Json Cell(const Sprite& sprite, int index) {
  const float x = -540 + CELL_WIDTH * (static_cast<float>(index % COLUMNS) + 0.5f);
  const float y = 960 - CELL_HEIGHT * (static_cast<float>(index / COLUMNS) + 0.5f);
  const float w = sprite.aspect >= 1 ? PICTURE : PICTURE * sprite.aspect;
  const float h = sprite.aspect >= 1 ? PICTURE / sprite.aspect : PICTURE;
  Json picture{
      {"name", "picture"}, {"rect", {{"x", 0}, {"y", 14}, {"w", w}, {"h", h}}}, {"image", {{"sprite", sprite.name}}}};
  // The name under the picture: the caption is the sheet's point, not part of the art.
  const std::string caption = sprite.name.substr(sprite.name.find('/') + 1);
  Json label{{"name", "caption"},
             {"rect", {{"x", 0}, {"y", -CELL_HEIGHT / 2 + 12}, {"w", CELL_WIDTH - 4}, {"h", 22}}},
             {"text", {{"text", caption}, {"color", "66473D"}, {"size", 15}}}};
  return Json{{"name", std::to_string(index)},
              {"rect", {{"x", x}, {"y", y}, {"w", CELL_WIDTH - 6}, {"h", CELL_HEIGHT - 6}}},
              {"image", {{"color", "FFF8EE"}, {"radius", 14}}},
              {"children", Json::array({std::move(picture), std::move(label)})}};
}

std::string SheetJson(const std::vector<Sprite>& sprites) {
  Json cells = Json::array();
  for (std::size_t i = 0; i < sprites.size(); ++i) cells.push_back(Cell(sprites[i], static_cast<int>(i)));
  Json canvas{{"name", "Canvas"},
              {"rect", {{"w", 1080}, {"h", 1920}}},
              {"image", {{"color", "FFE7C7"}}},
              {"children", std::move(cells)}};
  return Json{{"roots", Json::array({std::move(canvas)})}}.dump();
}

int Run(const fs::path& imageDir, const fs::path& outDir) {
  // The scenes need a run's services; a throw-away profile gives them.
  const fs::path profile = fs::temp_directory_path() / fmt::format("tidewell-contact-sheet-{}", ::getpid());
  platform::ManualClock clock{*platform::DateTime::FromCivil(2026, 1, 1, 12, 0)};
  HeadlessDevice device;
  RecordingAudio audio;
  int written = 0;
  {
    App app(FrontEnd{clock, device, audio}, RunOptions{profile, TIDEWELL_ASSET_DIR, "en-US", 1});
    const platform::HandlerRegistry noHandlers;
    fs::create_directories(outDir);
    constexpr std::size_t PER_SHEET = COLUMNS * ROWS;
    for (const auto& [group, sprites] : SpritesByGroup(imageDir)) {
      for (std::size_t first = 0; first < sprites.size(); first += PER_SHEET) {
        const std::vector<Sprite> page(
            sprites.begin() + static_cast<std::ptrdiff_t>(first),
            sprites.begin() + static_cast<std::ptrdiff_t>(std::min(first + PER_SHEET, sprites.size())));
        auto scene = platform::LoadSceneFromText(SheetJson(page), group, app.GetServices(), noHandlers);
        const fs::path file = outDir / fmt::format("{}-{}.png", group, first / PER_SHEET + 1);
        platform::desktop::SavePng(platform::desktop::RenderOffscreen(*scene, imageDir, static_cast<int>(1080 * SCALE),
                                                                      static_cast<int>(1920 * SCALE)),
                                   file);
        std::cout << file.string() << ": " << page.size() << " pictures\n";
        ++written;
      }
    }
  }
  fs::remove_all(profile);
  return written > 0 ? 0 : 1;
}

}  // namespace
}  // namespace tidewell

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: contact_sheet IMAGE_DIR OUT_DIR\n";
    return 2;
  }
  try {
    return tidewell::Run(argv[1], argv[2]);
  } catch (const std::exception& failure) {
    std::cerr << "contact_sheet: " << failure.what() << "\n";
    return 1;
  }
}

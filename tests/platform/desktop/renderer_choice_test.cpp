/*
 * Checks how software or accelerated drawing is chosen, in two separate steps. HasGraphicsDevice
 * looks for device nodes by name under a folder, and ChooseRenderer combines such a yes or no with
 * the driver name asked for. Each test walks a table of cases, and the device folder is a
 * temporary one, so the machine's own hardware has no effect on the result.
 */
#include "platform/desktop/renderer_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>

#include "support/temp_dir.h"

namespace tidewell::platform::desktop {
namespace {

TEST(RendererChoiceTest, PrefersTheAcceleratedRendererOnlyOnAGraphicsCard) {
  struct Case {
    const char* asked;
    bool graphicsDevice;
    bool software;
  };
  const Case cases[] = {
      {"", true, false},
      {"", false, true},
      // What SDL_RENDER_DRIVER asks for is followed, card or none.
      {"software", true, true},
      {"SOFTWARE", true, true},
      {"opengl", false, false},
      {"opengles2", true, false},
  };
  for (const Case& c : cases) {
    const RendererChoice choice = ChooseRenderer(c.asked, c.graphicsDevice);
    EXPECT_EQ(choice.software, c.software) << "asked '" << c.asked << "', card " << c.graphicsDevice;
    // Each branch has to explain itself, including the ones that merely follow the request.
    EXPECT_FALSE(choice.reason.empty());
  }
}

TEST(RendererChoiceTest, FindsAGraphicsCardByItsDeviceNode) {
  struct Case {
    std::initializer_list<const char*> nodes;
    bool card;
  };
  const Case cases[] = {
      {{}, false},
      {{"dri/"}, false},
      {{"dri/renderD128"}, true},
      {{"dri/card0"}, true},
      {{"dri/by-path/", "dri/cardX"}, false},
      {{"nvidia0", "nvidiactl"}, true},
      {{"nvidiactl", "nvidia-modeset"}, false},  // the driver loaded, no card
      {{"null", "tty0"}, false},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that nodes of an earlier row can't make a later one find a
    // card.
    const testing::TempDir devices;
    for (std::string_view node : c.nodes) {
      const auto path = devices.Path() / node;
      // A trailing slash makes a folder, any other name a one-byte file: "dri/" alone is an empty
      // folder and must not count as a card.
      if (node.ends_with('/')) {
        std::filesystem::create_directories(path);
      } else {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path).put('\n');
      }
    }
    std::string listed;
    for (std::string_view node : c.nodes) listed += std::string(node) + ' ';
    EXPECT_EQ(HasGraphicsDevice(devices.Path()), c.card) << listed;
  }
}

}  // namespace
}  // namespace tidewell::platform::desktop

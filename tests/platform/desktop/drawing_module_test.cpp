#include "platform/desktop/drawing_module.h"

#include <gtest/gtest.h>

#include "platform/shared_module.h"
#include "support/temp_dir.h"

namespace tidewell::platform::desktop {
namespace {

// A missing module is found out when the first picture is asked for, and the
// failure names the file and why.
TEST(DrawingModuleTest, AMissingModuleFailsThePictureNamingIt) {
  const testing::TempDir dir;
  const auto file = dir.Path() / "tidewell-drawing.so";
  DrawingModule drawing(file);
  try {
    drawing.WritePng(ScreenImage{1, 1, {0, 0, 0}}, dir.Path() / "x.png");
    FAIL() << "wrote a picture without the module";
  } catch (const ModuleUnavailable& failure) {
    const std::string message = failure.what();
    EXPECT_NE(message.find("pictures need the drawing module"), std::string::npos) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.png"));
}

}  // namespace
}  // namespace tidewell::platform::desktop

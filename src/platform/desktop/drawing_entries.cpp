// The drawing module's exports. The module's own code is hidden; what it uses
// of the platform (the scene, its objects, the log) binds to the program that
// loads it, so both share one copy.
#include "platform/desktop/drawing_entries.h"

#include <type_traits>

#include "platform/desktop/offscreen.h"

#define TIDEWELL_EXPORT __attribute__((visibility("default")))

extern "C" {

TIDEWELL_EXPORT void tidewell_draw_picture(const tidewell::platform::Scene& scene,
                                           const std::filesystem::path& imageDir, int width, int height,
                                           tidewell::platform::desktop::Picture& picture) {
  picture = tidewell::platform::desktop::RenderOffscreen(scene, imageDir, width, height);
}

TIDEWELL_EXPORT void tidewell_write_picture_png(const tidewell::platform::desktop::Picture& picture,
                                                const std::filesystem::path& file) {
  tidewell::platform::desktop::SavePng(picture, file);
}

TIDEWELL_EXPORT void tidewell_write_image_png(const tidewell::platform::ScreenImage& image,
                                              const std::filesystem::path& file) {
  tidewell::platform::desktop::SavePng(image, file);
}

}  // extern "C"

namespace drawing = tidewell::platform::desktop::drawing;
static_assert(std::is_same_v<decltype(tidewell_draw_picture), drawing::DrawPicture>);
static_assert(std::is_same_v<decltype(tidewell_write_picture_png), drawing::WritePicturePng>);
static_assert(std::is_same_v<decltype(tidewell_write_image_png), drawing::WriteImagePng>);

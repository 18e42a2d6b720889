// What the drawing module exports: the off-screen renderer and its PNG
// writer, for programs that load SDL only when they draw a picture. Each
// function by the name it is found under and its type.
#pragma once

#include <filesystem>

#include "platform/desktop/picture.h"
#include "platform/screen_capture.h"

namespace tidewell::platform {
class Scene;
}

namespace tidewell::platform::desktop::drawing {

// Draws `scene` into `picture` at `width` x `height`, the canvas fitted as in a window.
using DrawPicture = void(const Scene& scene, const std::filesystem::path& imageDir, int width, int height,
                         Picture& picture);
inline constexpr const char* DRAW_PICTURE = "tidewell_draw_picture";

using WritePicturePng = void(const Picture& picture, const std::filesystem::path& file);
inline constexpr const char* WRITE_PICTURE_PNG = "tidewell_write_picture_png";

using WriteImagePng = void(const ScreenImage& image, const std::filesystem::path& file);
inline constexpr const char* WRITE_IMAGE_PNG = "tidewell_write_image_png";

}  // namespace tidewell::platform::desktop::drawing

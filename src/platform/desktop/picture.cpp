/*
 * Packs the red, green and blue of each pixel in the picture's own order: 2 by 2 pixels give 12
 * bytes.
 */
#include "platform/desktop/picture.h"

namespace tidewell::platform::desktop {

ScreenImage ToScreenImage(const Picture& picture) {
  ScreenImage image{picture.width, picture.height, {}};
  image.rgb.reserve(picture.pixels.size() * 3);
  for (const Color& pixel : picture.pixels) image.rgb.insert(image.rgb.end(), {pixel.r, pixel.g, pixel.b});
  return image;
}

}  // namespace tidewell::platform::desktop

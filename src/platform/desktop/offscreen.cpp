/*
 * Draws scenes with SDL's software renderer into a surface in memory and hands the result out as
 * pictures or PNG files. OffscreenTarget keeps the surface, the renderer and the scene renderer
 * together in Parts. Render draws into the surface, Read copies its pixels out, and Draw does
 * both. RenderOffscreen makes a target for a single picture.
 */
#include "platform/desktop/offscreen.h"

#include "platform/desktop/drawing_libraries.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/sdl_handles.h"

namespace tidewell::platform::desktop {

namespace {

SurfacePtr MakeSurface(int width, int height) {
  // The textures' own format: the software renderer's fastest blending.
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) throw SdlError("cannot make an off-screen surface");
  return target;
}

RendererPtr MakeRenderer(SDL_Surface* target) {
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target));
  if (!renderer) throw SdlError("cannot make the software renderer");
  return renderer;
}

// Rows of `width` pixels of `bytesPerPixel` bytes each, from the top.
void WritePng(void* pixels, int width, int height, int bytesPerPixel, Uint32 format,
              const std::filesystem::path& file) {
  // The surface borrows the caller's pixels instead of copying them, so they must stay until it is
  // gone at the end of this function. Depth is in bits and pitch in bytes: 100 RGB pixels give 24
  // and 300.
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, bytesPerPixel * 8, width * bytesPerPixel, format));
  if (!surface) throw SdlError("cannot wrap the picture for " + file.string());
  if (Drawing().Images().savePng(surface.get(), file.c_str()) != 0) throw SdlError("cannot write " + file.string());
}

}  // namespace

struct OffscreenTarget::Parts {
  Parts(const std::filesystem::path& imageDir, int targetWidth, int targetHeight)
      : width(targetWidth),
        height(targetHeight),
        target(MakeSurface(width, height)),
        renderer(MakeRenderer(target.get())),
        sceneRenderer(renderer.get(), imageDir) {}
  // Members are built in this order and destroyed in reverse. The renderer draws into the surface
  // and the scene renderer uses the renderer, so each must outlive the one after it.
  int width, height;
  SurfacePtr target;
  RendererPtr renderer;
  SceneRenderer sceneRenderer;
};

OffscreenTarget::OffscreenTarget(const std::filesystem::path& imageDir, int width, int height)
    : parts_(std::make_unique<Parts>(imageDir, width, height)) {}

OffscreenTarget::~OffscreenTarget() = default;

bool OffscreenTarget::Render(const Scene& scene) {
  return parts_->sceneRenderer.Draw(scene, FitCanvas(parts_->width, parts_->height));
}

Picture OffscreenTarget::Read() const {
  const int width = parts_->width;
  const int height = parts_->height;
  Picture picture{width, height, std::vector<Color>(static_cast<std::size_t>(width) * height)};
  // RGBA32 is bytes R, G, B, A in memory on every platform, as Color is.
  static_assert(sizeof(Color) == 4);
  // The null rectangle reads the whole target. A pitch of width * 4 means rows without padding,
  // which is how the vector holds them.
  if (SDL_RenderReadPixels(parts_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), width * 4) !=
      0)
    throw SdlError("cannot read the off-screen picture");
  return picture;
}

Picture OffscreenTarget::Draw(const Scene& scene) {
  // The result can be ignored: when nothing changed, the surface still holds the frame drawn
  // before.
  Render(scene);
  return Read();
}

std::size_t OffscreenTarget::CachedTextures() const { return parts_->sceneRenderer.CachedTextures(); }

FieldGeometry& OffscreenTarget::Fields() { return parts_->sceneRenderer; }

Picture RenderOffscreen(const Scene& scene, const std::filesystem::path& imageDir, int width, int height) {
  return OffscreenTarget(imageDir, width, height).Draw(scene);
}

void SavePng(const Picture& picture, const std::filesystem::path& file) {
  std::vector<Color> pixels = picture.pixels;  // SDL takes the pixels as writable
  WritePng(pixels.data(), picture.width, picture.height, 4, SDL_PIXELFORMAT_RGBA32, file);
}

void SavePng(const ScreenImage& image, const std::filesystem::path& file) {
  std::vector<std::uint8_t> rgb = image.rgb;
  WritePng(rgb.data(), image.width, image.height, 3, SDL_PIXELFORMAT_RGB24, file);
}

}  // namespace tidewell::platform::desktop

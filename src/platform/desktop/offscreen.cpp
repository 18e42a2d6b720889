#include "platform/desktop/offscreen.h"

#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/sdl_handles.h"

namespace tidewell::platform::desktop {

namespace {

SurfacePtr Target(int width, int height) {
  // The textures' own format: the software renderer's fastest blending.
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) throw SdlError("cannot make an off-screen surface");
  return target;
}

RendererPtr SoftwareRenderer(SDL_Surface& target) {
  RendererPtr renderer(SDL_CreateSoftwareRenderer(&target));
  if (!renderer) throw SdlError("cannot make the software renderer");
  return renderer;
}

}  // namespace

struct OffscreenRenderer::Parts {
  Parts(const std::filesystem::path& imageDir, int width, int height)
      : target(Target(width, height)), renderer(SoftwareRenderer(*target)), sceneRenderer(renderer.get(), imageDir) {}
  SurfacePtr target;
  RendererPtr renderer;
  SceneRenderer sceneRenderer;
};

OffscreenRenderer::OffscreenRenderer(const std::filesystem::path& imageDir, int width, int height)
    : parts_(std::make_unique<Parts>(imageDir, width, height)) {}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Draw(const Scene& scene) {
  parts_->sceneRenderer.Draw(scene, FitCanvas(parts_->target->w, parts_->target->h));
}

Picture OffscreenRenderer::Read() const {
  const int width = parts_->target->w;
  const int height = parts_->target->h;
  Picture picture{width, height, std::vector<Color>(static_cast<std::size_t>(width) * height)};
  // RGBA32 is bytes R, G, B, A in memory on every platform, as Color is.
  static_assert(sizeof(Color) == 4);
  if (SDL_RenderReadPixels(parts_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), width * 4) !=
      0)
    throw SdlError("cannot read the off-screen picture");
  return picture;
}

FieldGeometry& OffscreenRenderer::Fields() { return parts_->sceneRenderer; }

Picture RenderOffscreen(const Scene& scene, const std::filesystem::path& imageDir, int width, int height) {
  OffscreenRenderer renderer(imageDir, width, height);
  renderer.Draw(scene);
  return renderer.Read();
}

void SavePng(const Picture& picture, const std::filesystem::path& file) {
  std::vector<Color> pixels = picture.pixels;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width, picture.height, 32,
                                                        picture.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw SdlError("cannot wrap the picture for " + file.string());
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) throw SdlError("cannot write " + file.string());
}

}  // namespace tidewell::platform::desktop

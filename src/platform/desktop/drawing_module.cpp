/*
 * Loads the drawing module on first need and forwards each call to the function it exports. The
 * public methods all go through Load, which keeps the result in `loaded_`, so whichever is called
 * first pays for the loading.
 */
#include "platform/desktop/drawing_module.h"

#include <stdexcept>

#include "platform/desktop/drawing_entries.h"
#include "platform/shared_module.h"

namespace tidewell::platform::desktop {

struct DrawingModule::Loaded {
  // The pointers are looked up in `module`, so it has to stay declared before them: members are
  // initialised in order of declaration.
  explicit Loaded(const std::filesystem::path& file)
      : module(file.string(), SharedModule::Lifetime::Process),
        draw(module.Find<drawing::DrawPicture>(drawing::DRAW_PICTURE)),
        writePicture(module.Find<drawing::WritePicturePng>(drawing::WRITE_PICTURE_PNG)),
        writeImage(module.Find<drawing::WriteImagePng>(drawing::WRITE_IMAGE_PNG)) {}
  SharedModule module;
  drawing::DrawPicture* draw;
  drawing::WritePicturePng* writePicture;
  drawing::WriteImagePng* writeImage;
};

DrawingModule::DrawingModule(std::filesystem::path file) : file_(std::move(file)) {}

DrawingModule::~DrawingModule() = default;

const DrawingModule::Loaded& DrawingModule::Load() {
  if (loaded_) return *loaded_;
  try {
    if (file_.empty()) file_ = BesideRunningProgram(TIDEWELL_DRAWING_MODULE);
    // Assigned only once every function has been found. After a failure `loaded_` stays empty, and
    // the next call tries again.
    loaded_ = std::make_unique<Loaded>(file_);
  } catch (const std::runtime_error& failure) {  // not found beside the program, or not loaded
    throw ModuleUnavailable(std::string("pictures need the drawing module: ") + failure.what());
  }
  return *loaded_;
}

Picture DrawingModule::Draw(const Scene& scene, const std::filesystem::path& imageDir, int width, int height) {
  // The exported function returns nothing and fills a picture owned here.
  Picture picture;
  Load().draw(scene, imageDir, width, height, picture);
  return picture;
}

void DrawingModule::WritePng(const Picture& picture, const std::filesystem::path& file) {
  Load().writePicture(picture, file);
}

void DrawingModule::WritePng(const ScreenImage& image, const std::filesystem::path& file) {
  Load().writeImage(image, file);
}

}  // namespace tidewell::platform::desktop

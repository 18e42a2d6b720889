// Draws a scene with an SDL renderer, window or off-screen alike: the active
// objects in tree order, images (SVG or PNG sprites tinted by their colour,
// else flat shapes, rounded by their corner radius, with an optional edge line
// and soft shadow), texts (wrapped, aligned, outlined), input fields with
// placeholder and caret, toggles, sliders, the pressed and disabled looks of
// controls, and scroll views clipped to their viewport.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/desktop/canvas_view.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/drawing_libraries.h"
#include "platform/desktop/field_layout.h"
#include "platform/desktop/frame_cache.h"
#include "platform/desktop/pointer_router.h"
#include "platform/desktop/scene_layout.h"
#include "platform/desktop/sdl_handles.h"
#include "platform/desktop/soft_shadow.h"
#include "platform/desktop/text_painter.h"
#include "platform/desktop/work_ahead.h"

namespace tidewell::platform {
class Log;
class Scene;
class Text;
class Image;
class InputField;
}  // namespace tidewell::platform

namespace tidewell::platform::desktop {

class SceneRenderer final : public FieldGeometry {
 public:
  // `imageDir` holds the sprites: NAME.svg or NAME.png.
  SceneRenderer(SDL_Renderer* renderer, std::filesystem::path imageDir);

  // Draws `scene` into `view` on the target, which is cleared first; does not
  // present. Only what changed since the last frame is drawn again, into a
  // picture kept between frames, and copied to the target: false when nothing
  // changed, and the target was left as it was. What cannot be drawn as asked
  // (a missing sprite, font) is written to the scene's log, once.
  bool Draw(const Scene& scene, const CanvasView& view);
  // Copies the last frame's picture to the target again (an accelerated
  // window's target is not kept once presented).
  void ShowLastFrame();
  // The renderer lost what its textures or its target held (a reset device,
  // a resized window): the next frame is drawn whole.
  void DrawWholeNextFrame() {
    redrawAll_ = true;
    layer_.reset();
    layerSteps_ = 0;
  }
  std::size_t CachedTextures() const { return textures_.Size(); }
  // Text being composed by an input method, shown at the caret of the edited field.
  void SetComposition(std::string composition) { composition_ = std::move(composition); }
  // The caret of the field being edited as last drawn, in pixels, for the input method's window.
  std::optional<SDL_Rect> EditedCaret() const { return editedCaret_; }

  std::optional<std::size_t> OffsetAt(const InputField& field, Vec2 canvasPoint) override;
  std::optional<std::size_t> OffsetOnLine(const InputField& field, int lines) override;
  std::optional<std::size_t> LineEdge(const InputField& field, bool end) override;

 private:
  struct Quad {
    SDL_FRect rect;  // unrotated, in pixels
    double angle;    // degrees, clockwise on screen
    SDL_RendererFlip flip;
  };

  Quad QuadOf(const Placement& placement) const;
  void DrawObject(const LaidOutObject& item, const Scene& scene);
  void DrawImage(const GameObject& object, const Image& image, const Quad& quad);
  // The soft shadow of `image` round `quad`, whose corners are rounded by `radius` pixels.
  void DrawShadow(const Image& image, const Quad& quad, float radius);
  TextStyle StyleOf(const Text& text, const Placement& placement, const Quad& quad) const;
  void PaintTextsAhead(const std::vector<LaidOutObject>& items);
  void DrawText(const GameObject& object, const Text& text, const Placement& placement, const Quad& quad,
                const Scene& scene);
  void DrawField(const GameObject& object, const InputField& field, const Text& text, const TextStyle& style,
                 const Quad& quad, const Scene& scene);
  // A flat shape of `radius` over `quad`.
  void FillShape(const Quad& quad, float radius, Color color);
  void FillOpaqueRounded(SDL_Texture* shape, const SDL_FRect& box, int radius, Color color);
  void DrawToggle(bool on, const Quad& quad);
  void DrawSlider(float fraction, const Quad& quad);
  // Draws `texture` tinted over `quad`.
  void Fill(SDL_Texture* texture, const Quad& quad, Color color);
  void SetClip(const std::optional<Box>& clip);
  void SetClipPixels(const std::optional<SDL_FRect>& clip);
  // Adds a step of `texture` (none for a fill) under the clip in force.
  void Record(DrawStep step, SDL_Texture* texture);
  bool DrawChanges();
  std::size_t StaticSteps() const;
  static bool LayerWorthwhile(const std::vector<PixelRect>& areas, const PixelRect& screen);
  void KeepInLayer(std::size_t steps, const PixelRect& screen);

  struct SpriteFile {
    std::filesystem::path path;
    std::string key;  // of its texture at the size asked for
    bool vector;
  };
  SpriteFile FileOf(const std::string& name, int width, int height);
  void RasteriseAhead(const std::vector<LaidOutObject>& items);
  SDL_Texture* Sprite(const std::string& name, int width, int height);
  SDL_Texture* RoundedShape(int width, int height, int radius);
  // A flat shape of this size in pixels, rounded by `radius` pixels when above 0.
  SDL_Texture* ShapeOf(float width, float height, float radius);
  SDL_Texture* Shadow(const ShadowShape& shape);
  SDL_Texture* Remember(const std::string& key, SurfacePtr surface);

  SDL_Renderer* renderer_;
  std::filesystem::path imageDir_;
  TextPainter text_;
  const ImageFunctions& img_;
  bool targetKeepsPixels_;  // the frames are drawn straight into it
  CanvasView view_;
  float cachedScale_ = 0;
  float opacity_ = 1;  // of the object being drawn, as its motions and its parents' leave it
  FrameCache<TexturePtr> textures_{TEXTURE_CACHE_LIMIT, TEXTURE_CACHE_BYTES};
  std::set<std::string> missingSprites_;
  // By sprite name: drawn from NAME.svg, else NAME.png. Looked up once, not at every frame.
  std::unordered_map<std::string, bool> vectorSprites_;
  // The sprites of the frame being drawn that are rasterised ahead, and their jobs by texture key.
  std::optional<WorkAhead<SurfacePtr>> ahead_;
  std::unordered_map<std::string, std::size_t> aheadJobs_;
  Log* log_ = nullptr;  // the log of the scene being drawn
  std::string composition_;
  // What a field shows for its own text: bullets when masked, and the input
  // method's composition at the caret.
  struct ShownField {
    std::size_t ToShown(std::string_view text, std::size_t offset) const;
    std::size_t FromShown(std::string_view text, std::size_t shown) const;
    bool masked = false;
    std::size_t caret = 0;        // in the field's text
    std::size_t composition = 0;  // bytes shown at the caret
  };
  struct FieldState {
    std::optional<FieldLayout> layout;
    ShownField shown;
    Vec2 origin;  // the box's top-left pixel
    bool drawn = false;  // in the last frame
  };
  FieldState* DrawnField(const InputField& field);
  // The image of the field drawn last, under its text.
  struct FieldBackground {
    const GameObject* object = nullptr;
    SDL_FRect rect{};
    Color color;
    float radius = 0;  // pixels
  };
  std::optional<Color> FlatBackground(const InputField& field, const SDL_FRect& inside) const;
  FieldBackground fieldBackground_;
  std::unordered_map<const GameObject*, FieldState> fields_;
  std::optional<SDL_Rect> editedCaret_;
  std::optional<SDL_FRect> clip_;  // pixels; set inside scroll views
  std::optional<SDL_Rect> clipPixels_;  // the whole pixels of clip_, or of a field's inside, for the steps
  std::vector<DrawStep> steps_;       // of the frame being drawn
  std::vector<DrawStep> drawnSteps_;  // of the last frame, in the picture
  TexturePtr picture_;          // none when the target keeps its pixels between frames
  TexturePtr layer_;            // the first layerSteps_ of drawnSteps_ drawn alone
  std::size_t layerSteps_ = 0;
  SDL_Point pictureSize_{0, 0};
  bool redrawAll_ = true;
};

}  // namespace tidewell::platform::desktop

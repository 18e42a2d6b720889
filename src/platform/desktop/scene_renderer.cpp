#include "platform/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>
#include <thread>

#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell::platform::desktop {

namespace {

constexpr Color TOGGLE_ON{140, 201, 126, 255};
constexpr Color TOGGLE_OFF{216, 198, 186, 255};
constexpr Color SLIDER_FILL{255, 179, 138, 255};
constexpr Color KNOB{255, 253, 248, 255};
constexpr Color SELECTION{255, 200, 150, 160};
// Drawn as painted: texts come in their own colour.
constexpr Color PAINTED{255, 255, 255, 255};
// Pixels a line may be cut at its foot where the next line begins.
constexpr float MOST_CUT_AT_FOOT = 8;
constexpr const char* BULLET = "\xE2\x80\xA2";
constexpr double CARET_BLINK_PERIOD = 1.0;

int Pixels(float value) { return std::max(1, static_cast<int>(std::lround(value))); }

FloatRect Floats(const SDL_Rect& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
          static_cast<float>(rect.h)};
}
FloatRect Floats(const SDL_FRect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }
PixelRect Whole(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }
SDL_Rect ToSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

// The whole pixels a rectangle touches.
SDL_Rect OuterPixels(const SDL_FRect& rect) {
  const int left = static_cast<int>(std::floor(rect.x));
  const int top = static_cast<int>(std::floor(rect.y));
  return {left, top, static_cast<int>(std::ceil(rect.x + rect.w)) - left, static_cast<int>(std::ceil(rect.y + rect.h)) - top};
}

// Pressed controls darken; controls that cannot be used fade towards grey.
Color LookOf(const GameObject& object, Color color) {
  const auto* control = object.GetComponent<Selectable>();
  if (!control) return color;
  if (!control->interactable) {
    auto toGrey = [](std::uint8_t c) { return static_cast<std::uint8_t>((c + 200) / 2); };
    return {toGrey(color.r), toGrey(color.g), toGrey(color.b), static_cast<std::uint8_t>(color.a * 0.6f)};
  }
  if (!control->IsPressed()) return color;
  auto darker = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 0.82f); };
  return {darker(color.r), darker(color.g), darker(color.b), color.a};
}

// The input field whose text this object shows: its own, or its parent's
// when it is the first text among the field's children.
const InputField* FieldShownBy(const GameObject& object) {
  if (const auto* own = object.GetComponent<InputField>()) return own;
  const GameObject* parent = object.Parent();
  const auto* field = parent ? parent->GetComponent<InputField>() : nullptr;
  if (!field) return nullptr;
  for (const auto& child : parent->Children())
    if (child->GetComponent<Text>()) return child.get() == &object ? field : nullptr;
  return nullptr;
}

// SDL's software renderer draws into the window's surface (or an off-screen
// one), which holds its pixels from one frame to the next; an accelerated
// renderer's window may hold anything once a frame is presented.
bool KeepsPixels(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The most threads that rasterise a frame's sprites while it is drawn.
constexpr std::size_t MOST_RASTER_HELPERS = 3;

SurfacePtr RasteriseSvg(const ImageFunctions& img, const std::filesystem::path& file, int width, int height) {
  SurfacePtr surface;
  if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb")) {
    surface.reset(img.loadSizedSvg(stream, width, height));
    SDL_RWclose(stream);
  }
  return surface;
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path imageDir)
    : renderer_(renderer),
      imageDir_(std::move(imageDir)),
      text_(renderer),
      img_(Drawing().Images()),
      targetKeepsPixels_(KeepsPixels(renderer)) {}

bool SceneRenderer::Draw(const Scene& scene, const CanvasView& view) {
  view_ = view;
  textures_.BeginFrame();
  text_.BeginFrame();
  log_ = &scene.GetServices().log;
  text_.ReportTo(*log_);
  if (view.scale != cachedScale_) {
    // Sprites and texts are rasterised at their drawn size: a new scale needs new ones.
    textures_.Clear();
    text_.ClearCache();
    cachedScale_ = view.scale;
    redrawAll_ = true;  // the last frame's textures are gone
  }
  editedCaret_.reset();
  steps_.clear();
  for (auto& [object, state] : fields_) state.drawn = false;
  const std::vector<LaidOutObject> items = LayOut(scene, LayoutFor::Drawing);
  RasteriseAhead(items);
  if (ahead_) PaintTextsAhead(items);
  for (const LaidOutObject& item : items) {
    SetClip(item.clip);
    opacity_ = item.opacity;
    DrawObject(item, scene);
  }
  ahead_.reset();
  aheadJobs_.clear();
  clipPixels_.reset();
  // Fields no longer shown (or gone) forget their scroll.
  std::erase_if(fields_, [](const auto& entry) { return !entry.second.drawn; });
  return DrawChanges();
}

// The frame's steps go into the picture kept between frames, only where they
// differ from the last frame's; the picture is then copied to the target. A
// target that keeps its pixels is its own picture.
bool SceneRenderer::DrawChanges() {
  SDL_SetRenderTarget(renderer_, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (pictureSize_.x != width || pictureSize_.y != height || (!targetKeepsPixels_ && !picture_)) {
    if (!targetKeepsPixels_) {
      picture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
      if (!picture_) throw SdlError("cannot make the picture the screen is drawn into");
      SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    }
    pictureSize_ = {width, height};
    redrawAll_ = true;
  }
  const PixelRect screen{0, 0, width, height};
  const std::vector<PixelRect> areas =
      redrawAll_ ? std::vector<PixelRect>{screen} : DamagedAreas(drawnSteps_, steps_, screen);
  const std::size_t staticSteps = redrawAll_ ? 0 : StaticSteps();
  redrawAll_ = false;
  std::swap(drawnSteps_, steps_);
  if (staticSteps != layerSteps_) KeepInLayer(LayerWorthwhile(areas, screen) ? staticSteps : 0, screen);
  if (areas.empty()) return false;
  SDL_SetRenderTarget(renderer_, picture_.get());
  const std::span<const DrawStep> onTop = std::span(drawnSteps_).subspan(layerSteps_);
  for (const PixelRect& area : areas) {
    const SDL_Rect rect = ToSdl(area);
    SDL_RenderSetClipRect(renderer_, &rect);
    if (layer_) {
      SDL_RenderCopy(renderer_, layer_.get(), &rect, &rect);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, LETTERBOX_COLOR.r, LETTERBOX_COLOR.g, LETTERBOX_COLOR.b, 255);
      SDL_RenderFillRect(renderer_, &rect);
    }
    DrawArea(renderer_, onTop, area);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, nullptr);
  ShowLastFrame();
  return true;
}

// A popup dims the screen under it: what lies under the dimming changes
// seldom while the popup is open, and costs as much to draw as the popup.
// The steps up to the last one that covers the whole canvas, when they are
// the last frame's, are drawn once into a layer and copied from it after.
std::size_t SceneRenderer::StaticSteps() const {
  const Vec2 topLeft = CanvasToWindow(view_, {-CANVAS_WIDTH / 2, CANVAS_HEIGHT / 2});
  const Vec2 bottomRight = CanvasToWindow(view_, {CANVAS_WIDTH / 2, -CANVAS_HEIGHT / 2});
  const PixelRect canvas{static_cast<int>(std::ceil(topLeft.x)), static_cast<int>(std::ceil(topLeft.y)),
                        static_cast<int>(std::floor(bottomRight.x - topLeft.x)),
                        static_cast<int>(std::floor(bottomRight.y - topLeft.y))};
  for (std::size_t i = steps_.size(); i-- > 0;) {
    if (!Contains(steps_[i].bounds, canvas)) continue;
    if (i >= drawnSteps_.size() || !std::equal(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                               drawnSteps_.begin()))
      return 0;
    return i + 1;
  }
  return 0;
}

// Drawing the layer costs a frame of its own: it pays off when much of the
// screen is drawn again over it, not for a small change on top of it.
bool SceneRenderer::LayerWorthwhile(const std::vector<PixelRect>& areas, const PixelRect& screen) {
  std::int64_t drawn = 0;
  for (const PixelRect& area : areas) drawn += static_cast<std::int64_t>(area.w) * area.h;
  return drawn * 4 >= static_cast<std::int64_t>(screen.w) * screen.h;
}

// The layer holds the first `steps` of the frame's steps (of drawnSteps_), or is gone when there are none.
void SceneRenderer::KeepInLayer(std::size_t steps, const PixelRect& screen) {
  layerSteps_ = 0;
  layer_.reset();
  if (steps == 0) return;
  layer_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen.w, screen.h));
  if (!layer_) return;  // drawn whole each time instead
  SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(renderer_, layer_.get());
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, LETTERBOX_COLOR.r, LETTERBOX_COLOR.g, LETTERBOX_COLOR.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  DrawArea(renderer_, std::span(drawnSteps_).first(steps), screen);
  layerSteps_ = steps;
}

void SceneRenderer::ShowLastFrame() {
  if (!picture_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, picture_.get(), nullptr, nullptr);
}

void SceneRenderer::Record(DrawStep step, SDL_Texture* texture) {
  step.texture = texture;
  step.clip = clipPixels_ ? std::optional(Whole(*clipPixels_)) : std::nullopt;
  SDL_Point size{0, 0};
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  if (auto bounded = Bounded(std::move(step), size.x, size.y)) steps_.push_back(std::move(*bounded));
}

SceneRenderer::Quad SceneRenderer::QuadOf(const Placement& placement) const {
  const Vec2 centre = CanvasToWindow(view_, placement.centre);
  const Vec2 extent = placement.Extent();
  const float width = std::abs(extent.x) * view_.scale;
  const float height = std::abs(extent.y) * view_.scale;
  const int flip = (extent.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (extent.y < 0 ? SDL_FLIP_VERTICAL : 0);
  return {{centre.x - width / 2, centre.y - height / 2, width, height}, -placement.rotation,
          static_cast<SDL_RendererFlip>(flip)};
}

namespace {

// A rectangle given in the unrotated pixel frame of `outer` (origin at its
// top-left corner), turned with it.
SDL_FRect InnerRect(const SDL_FRect& outer, double angle, SDL_FRect inner) {
  const float radians = static_cast<float>(angle) * std::numbers::pi_v<float> / 180;
  const float dx = inner.x + inner.w / 2 - outer.w / 2;
  const float dy = inner.y + inner.h / 2 - outer.h / 2;
  const float cx = outer.x + outer.w / 2 + dx * std::cos(radians) - dy * std::sin(radians);
  const float cy = outer.y + outer.h / 2 + dx * std::sin(radians) + dy * std::cos(radians);
  return {cx - inner.w / 2, cy - inner.h / 2, inner.w, inner.h};
}

}  // namespace

void SceneRenderer::DrawObject(const LaidOutObject& item, const Scene& scene) {
  const GameObject& object = *item.object;
  const Quad quad = QuadOf(item.placement);
  if (const auto* image = object.GetComponent<Image>(); image && image->enabled) DrawImage(object, *image, quad);
  if (const auto* toggle = object.GetComponent<Toggle>()) DrawToggle(toggle->IsOn(), quad);
  if (const auto* slider = object.GetComponent<Slider>()) {
    const float range = slider->maxValue - slider->minValue;
    DrawSlider(range == 0 ? 0 : (slider->Value() - slider->minValue) / range, quad);
  }
  if (const auto* text = object.GetComponent<Text>(); text && text->enabled)
    DrawText(object, *text, item.placement, quad, scene);
}

void SceneRenderer::DrawImage(const GameObject& object, const Image& image, const Quad& quad) {
  if (quad.rect.w < 0.5f || quad.rect.h < 0.5f) return;
  const int width = Pixels(quad.rect.w);
  const int height = Pixels(quad.rect.h);
  const float radius = image.cornerRadius * view_.scale * std::min(quad.rect.w / width, quad.rect.h / height);
  if (image.shadowReach > 0) DrawShadow(image, quad, radius);
  SDL_Texture* texture = image.sprite.empty() ? nullptr : Sprite(image.sprite, width, height);
  if (texture) {
    Fill(texture, quad, LookOf(object, image.color));
    return;
  }
  const Color color = LookOf(object, image.color);
  const float edge = std::min({image.edgeWidth * view_.scale, quad.rect.w / 2, quad.rect.h / 2});
  Quad inside = quad;
  if (edge > 0) {
    FillShape(quad, radius, image.edgeColor);
    inside = {InnerRect(quad.rect, quad.angle, {edge, edge, quad.rect.w - 2 * edge, quad.rect.h - 2 * edge}), quad.angle,
              quad.flip};
  }
  const float insideRadius = std::max(0.0f, radius - std::max(edge, 0.0f));
  FillShape(inside, insideRadius, color);
  if (object.GetComponent<InputField>() && quad.angle == 0) fieldBackground_ = {&object, inside.rect, color, insideRadius};
}

void SceneRenderer::FillShape(const Quad& quad, float radius, Color color) {
  const int corner = static_cast<int>(std::lround(radius));
  const bool opaque = color.a == 255 && opacity_ == 1 && quad.angle == 0 && quad.flip == SDL_FLIP_NONE;
  // An opaque box is filled, not stretched from a pixel and blended: the
  // software renderer fills a whole window in a tenth of the time. Boxes
  // thinner than a pixel are left to the stretched copy, which rounds them as before.
  if (opaque && corner == 0 && quad.rect.w >= 1 && quad.rect.h >= 1) {
    SDL_FRect shown = quad.rect;
    if (clip_ && !SDL_IntersectFRect(&quad.rect, &*clip_, &shown)) return;
    Record({.kind = DrawStep::Kind::Fill, .target = Floats(shown), .color = color}, nullptr);
    return;
  }
  SDL_Texture* shape = ShapeOf(quad.rect.w, quad.rect.h, radius);
  if (opaque && corner > 0) {
    FillOpaqueRounded(shape, quad.rect, corner, color);
    return;
  }
  Fill(shape, quad, color);
}

void SceneRenderer::DrawShadow(const Image& image, const Quad& quad, float radius) {
  // It falls a little below the shape, as under a light from above.
  const float reach = image.shadowReach * view_.scale;
  const SDL_FRect around{-reach, -reach + reach / 3, quad.rect.w + 2 * reach, quad.rect.h + 2 * reach};
  const ShadowShape shape{static_cast<float>(Pixels(quad.rect.w)), static_cast<float>(Pixels(quad.rect.h)),
                          std::round(radius), std::round(reach), image.shadowColor.a};
  Fill(Shadow(shape), {InnerRect(quad.rect, quad.angle, around), quad.angle, quad.flip},
       image.shadowColor.WithAlpha(255));
}

SDL_Texture* SceneRenderer::ShapeOf(float width, float height, float radius) {
  const int corner = static_cast<int>(std::lround(radius));
  return corner > 0 ? RoundedShape(Pixels(width), Pixels(height), corner) : RoundedShape(1, 1, 0);
}

// An opaque rounded box: its inside filled at copy speed, only its four
// corners blended from the shape.
void SceneRenderer::FillOpaqueRounded(SDL_Texture* shape, const SDL_FRect& box, int radius, Color color) {
  int width = 0;
  int height = 0;
  SDL_QueryTexture(shape, nullptr, nullptr, &width, &height);
  const SDL_Rect placed{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)), width, height};
  const int r = std::min({radius, width / 2, height / 2});
  const std::optional<SDL_Rect> clip = clip_ ? std::optional(OuterPixels(*clip_)) : std::nullopt;
  auto clipped = [&](const SDL_Rect& rect) -> std::optional<SDL_Rect> {
    SDL_Rect shown = rect;
    if (clip && !SDL_IntersectRect(&rect, &*clip, &shown)) return std::nullopt;
    return shown;
  };
  for (const SDL_Rect& part : {SDL_Rect{placed.x + r, placed.y, width - 2 * r, height},
                               SDL_Rect{placed.x, placed.y + r, r, height - 2 * r},
                               SDL_Rect{placed.x + width - r, placed.y + r, r, height - 2 * r}})
    if (const auto shown = clipped(part))
      Record({.kind = DrawStep::Kind::Fill, .target = Floats(*shown), .color = color.WithAlpha(255)}, nullptr);
  for (const SDL_Point& corner : {SDL_Point{0, 0}, SDL_Point{width - r, 0}, SDL_Point{0, height - r},
                                  SDL_Point{width - r, height - r}}) {
    const SDL_Rect part{placed.x + corner.x, placed.y + corner.y, r, r};
    if (const auto shown = clipped(part)) {
      const SDL_Rect source{shown->x - placed.x, shown->y - placed.y, shown->w, shown->h};
      Record({.source = Whole(source), .target = Floats(*shown), .color = color.WithAlpha(255)}, shape);
    }
  }
}

// The flat opaque colour under all of `inside`, when the field's own image is one.
std::optional<Color> SceneRenderer::FlatBackground(const InputField& field, const SDL_FRect& inside) const {
  const FieldBackground& under = fieldBackground_;
  if (under.object != &field.Object() || under.color.a != 255) return std::nullopt;
  const SDL_FRect& box = under.rect;
  if (inside.x < box.x || inside.y < box.y || inside.x + inside.w > box.x + box.w || inside.y + inside.h > box.y + box.h)
    return std::nullopt;
  // Each corner of `inside` must lie within the rounding of the image's corner.
  const float dx = std::min(inside.x - box.x, box.x + box.w - inside.x - inside.w);
  const float dy = std::min(inside.y - box.y, box.y + box.h - inside.y - inside.h);
  const float r = under.radius;
  if (dx < r && dy < r && (r - dx) * (r - dx) + (r - dy) * (r - dy) > r * r) return std::nullopt;
  return under.color;
}

TextStyle SceneRenderer::StyleOf(const Text& text, const Placement& placement, const Quad& quad) const {
  return {Pixels(text.fontSize * std::abs(placement.scale.y) * view_.scale), text.bold, text.horizontalAlignment,
          static_cast<int>(quad.rect.w), text.color.WithAlpha(255), std::nullopt};
}

// While helpers rasterise the frame's sprites, this thread paints its texts
// (but a field's, painted as it scrolls) rather than wait at the first sprite.
void SceneRenderer::PaintTextsAhead(const std::vector<LaidOutObject>& items) {
  for (const LaidOutObject& item : items) {
    const auto* text = item.object->GetComponent<Text>();
    if (!text || !text->enabled || FieldShownBy(*item.object)) continue;
    TextStyle style = StyleOf(*text, item.placement, QuadOf(item.placement));
    style.maxLines = text->maxLines;
    text_.Paint(text->text, style);
  }
}

void SceneRenderer::DrawText(const GameObject& object, const Text& text, const Placement& placement,
                             const Quad& quad, const Scene& scene) {
  TextStyle style = StyleOf(text, placement, quad);
  if (const InputField* field = FieldShownBy(object)) {
    DrawField(object, *field, text, style, quad, scene);
    return;
  }
  style.maxLines = text.maxLines;  // a field scrolls through all of its lines instead
  const PaintedText& painted = text_.Paint(text.text, style);
  if (!painted.texture) return;
  auto along = [](float room, float used, int where) { return where == 0 ? 0 : where == 1 ? (room - used) / 2 : room - used; };
  const float left = along(quad.rect.w, static_cast<float>(painted.width), static_cast<int>(text.horizontalAlignment));
  const float top = along(quad.rect.h, static_cast<float>(painted.height), static_cast<int>(text.verticalAlignment));
  const SDL_FRect block = InnerRect(quad.rect, quad.angle,
                                    {left, top, static_cast<float>(painted.width), static_cast<float>(painted.height)});
  // The outline: copies of the text in the outline colour around it.
  const float reach = text.outlineSize * std::abs(placement.scale.y) * view_.scale;
  if (reach > 0) {
    TextStyle outlineStyle = style;
    outlineStyle.color = text.outlineColor.WithAlpha(255);
    SDL_Texture* outline = text_.Paint(text.text, outlineStyle).texture.get();
    const auto alpha = static_cast<std::uint8_t>(text.outlineColor.a * text.color.a / 255);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        const float step = dx != 0 && dy != 0 ? reach * 0.7071f : reach;
        const SDL_FRect shifted{block.x + dx * step, block.y + dy * step, block.w, block.h};
        Fill(outline, {shifted, quad.angle, SDL_FLIP_NONE}, PAINTED.WithAlpha(alpha));
      }
  }
  Fill(painted.texture.get(), {block, quad.angle, SDL_FLIP_NONE}, PAINTED.WithAlpha(text.color.a));
}

std::size_t SceneRenderer::ShownField::ToShown(std::string_view text, std::size_t offset) const {
  const std::size_t shown = masked ? Utf8Length(text.substr(0, offset)) * std::strlen(BULLET) : offset;
  return offset > caret ? shown + composition : shown;
}

std::size_t SceneRenderer::ShownField::FromShown(std::string_view text, std::size_t shown) const {
  const std::size_t caretShown = ToShown(text, caret);
  if (shown > caretShown && shown <= caretShown + composition) return caret;
  if (shown > caretShown) shown -= composition;
  return masked ? Utf8Step(text, 0, static_cast<int>(shown / std::strlen(BULLET))) : shown;
}

// Only the lines inside the field are drawn, each from the painter's cache, so
// typing into a long note costs the lines it changed.
void SceneRenderer::DrawField(const GameObject& object, const InputField& field, const Text& text,
                              const TextStyle& style, const Quad& quad, const Scene& scene) {
  const bool focused = field.IsFocused();
  FieldState& state = fields_[&object];
  state.drawn = true;
  state.shown = {field.masked, field.Caret(), focused ? composition_.size() : 0};
  std::string shown = field.masked ? Repeat(BULLET, Utf8Length(field.Text())) : field.Text();
  if (focused) shown.insert(state.shown.ToShown(field.Text(), field.Caret()), composition_);
  Color color = text.color;
  const bool placeholder = shown.empty() && !focused;
  if (placeholder) {
    shown = field.placeholder;
    color.a = static_cast<std::uint8_t>(color.a / 2);
  }
  const std::size_t caret = state.shown.ToShown(field.Text(), field.Caret()) + state.shown.composition;
  const float scroll = state.layout ? state.layout->Scroll() : 0;
  state.layout.emplace(text_, std::move(shown), style, text.verticalAlignment, Vec2{quad.rect.w, quad.rect.h}, scroll,
                       focused ? std::optional(caret) : std::nullopt);
  state.origin = {quad.rect.x, quad.rect.y};
  FieldLayout& layout = *state.layout;

  // Clipped to the field, and to the scroll view it may sit in.
  const std::optional<SDL_FRect> outerClip = clip_;
  SDL_FRect inside = quad.rect;
  if (outerClip && !SDL_IntersectFRect(&quad.rect, &*outerClip, &inside)) return;
  clip_ = inside;
  SetClipPixels(clip_);
  auto at = [&](const FieldLayout::Box& box) {
    return Quad{{state.origin.x + box.x, state.origin.y + box.y, box.w, box.h}, 0, SDL_FLIP_NONE};
  };
  TextStyle lineStyle = layout.LineStyle();
  // On a flat field the lines come painted on its colour and are copied, not
  // blended: the software renderer's copy is many times faster.
  if (color.a == 255 && opacity_ == 1) lineStyle.background = FlatBackground(field, quad.rect);
  for (const FieldLayout::PlacedLine& line : layout.VisibleLines()) {
    const PaintedText& painted =
        text_.Paint(std::string_view(layout.Text()).substr(line.begin, line.end - line.begin), lineStyle);
    if (!painted.texture) continue;
    // Lines follow each other every line height: an opaque line must not cover the one above.
    const float height = lineStyle.background ? std::min(static_cast<float>(painted.height), layout.LineHeight())
                                              : static_cast<float>(painted.height);
    Fill(painted.texture.get(), at({line.x, line.y, static_cast<float>(painted.width), height}),
         PAINTED.WithAlpha(color.a));
  }
  // Over the text, translucent, so that it shows on painted lines too.
  if (focused && field.HasSelection())
    for (const FieldLayout::Box& box : layout.SelectionBoxes(state.shown.ToShown(field.Text(), field.SelectionBegin()),
                                                             state.shown.ToShown(field.Text(), field.SelectionEnd())))
      Fill(RoundedShape(1, 1, 0), at(box), SELECTION);
  if (focused) {
    const FieldLayout::Box box = layout.CaretBox(caret);
    const float caretWidth = std::max(2.0f, 3 * view_.scale);
    editedCaret_ = SDL_Rect{static_cast<int>(state.origin.x + box.x), static_cast<int>(state.origin.y + box.y),
                            static_cast<int>(caretWidth), static_cast<int>(box.h)};
    if (std::fmod(scene.Time().time, CARET_BLINK_PERIOD) < CARET_BLINK_PERIOD * 0.6)
      Fill(RoundedShape(1, 1, 0), at({box.x + 1, box.y, caretWidth, box.h}), text.color);
  }
  clip_ = outerClip;
  SetClipPixels(outerClip);
}

SceneRenderer::FieldState* SceneRenderer::DrawnField(const InputField& field) {
  for (const auto& child : field.Object().Children())
    if (auto found = fields_.find(child.get()); found != fields_.end() && found->second.layout) return &found->second;
  const auto own = fields_.find(&field.Object());
  return own != fields_.end() && own->second.layout ? &own->second : nullptr;
}

std::optional<std::size_t> SceneRenderer::OffsetAt(const InputField& field, Vec2 canvasPoint) {
  FieldState* state = DrawnField(field);
  if (!state) return std::nullopt;
  const Vec2 pixel = CanvasToWindow(view_, canvasPoint);
  const std::size_t shown = state->layout->OffsetAt({pixel.x - state->origin.x, pixel.y - state->origin.y});
  return state->shown.FromShown(field.Text(), shown);
}

std::optional<std::size_t> SceneRenderer::OffsetOnLine(const InputField& field, int lines) {
  FieldState* state = DrawnField(field);
  if (!state) return std::nullopt;
  const std::size_t caret = state->shown.ToShown(field.Text(), field.Caret());
  return state->shown.FromShown(field.Text(), state->layout->OffsetOnLine(caret, lines));
}

std::optional<std::size_t> SceneRenderer::LineEdge(const InputField& field, bool end) {
  FieldState* state = DrawnField(field);
  if (!state) return std::nullopt;
  const std::size_t caret = state->shown.ToShown(field.Text(), field.Caret());
  return state->shown.FromShown(field.Text(), state->layout->LineEdge(caret, end));
}

void SceneRenderer::DrawToggle(bool on, const Quad& quad) {
  // A switch at the right end of the control, its knob on the side of its state.
  const float trackHeight = Toggle::SwitchHeight(quad.rect.h);
  const float trackWidth = std::min(quad.rect.w, Toggle::SwitchWidth(quad.rect.h));
  const SDL_FRect track{quad.rect.w - trackWidth, (quad.rect.h - trackHeight) / 2, trackWidth, trackHeight};
  const int trackRadius = Pixels(trackHeight / 2);
  Fill(RoundedShape(Pixels(trackWidth), Pixels(trackHeight), trackRadius),
       {InnerRect(quad.rect, quad.angle, track), quad.angle, SDL_FLIP_NONE}, on ? TOGGLE_ON : TOGGLE_OFF);
  const float knob = trackHeight * 0.8f;
  const float inset = (trackHeight - knob) / 2;
  const SDL_FRect knobRect{on ? track.x + trackWidth - inset - knob : track.x + inset, track.y + inset, knob, knob};
  Fill(RoundedShape(Pixels(knob), Pixels(knob), Pixels(knob / 2)),
       {InnerRect(quad.rect, quad.angle, knobRect), quad.angle, SDL_FLIP_NONE}, KNOB);
}

void SceneRenderer::DrawSlider(float fraction, const Quad& quad) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  const float knob = quad.rect.h * 0.8f;
  const float trackHeight = quad.rect.h * 0.3f;
  const float trackWidth = std::max(1.0f, quad.rect.w - knob);
  const SDL_FRect track{knob / 2, (quad.rect.h - trackHeight) / 2, trackWidth, trackHeight};
  const int radius = Pixels(trackHeight / 2);
  Fill(RoundedShape(Pixels(trackWidth), Pixels(trackHeight), radius),
       {InnerRect(quad.rect, quad.angle, track), quad.angle, SDL_FLIP_NONE}, TOGGLE_OFF);
  if (fraction > 0) {
    const SDL_FRect filled{track.x, track.y, trackWidth * fraction, trackHeight};
    Fill(RoundedShape(Pixels(filled.w), Pixels(trackHeight), std::min(radius, Pixels(filled.w / 2))),
         {InnerRect(quad.rect, quad.angle, filled), quad.angle, SDL_FLIP_NONE}, SLIDER_FILL);
  }
  const SDL_FRect knobRect{track.x + trackWidth * fraction - knob / 2, (quad.rect.h - knob) / 2, knob, knob};
  Fill(RoundedShape(Pixels(knob), Pixels(knob), Pixels(knob / 2)),
       {InnerRect(quad.rect, quad.angle, knobRect), quad.angle, SDL_FLIP_NONE}, KNOB);
}

void SceneRenderer::Fill(SDL_Texture* texture, const Quad& quad, Color color) {
  color.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(color.a) * opacity_));
  if (!texture || color.a == 0) return;
  if (quad.angle != 0 || quad.flip != SDL_FLIP_NONE) {
    Record({.target = Floats(quad.rect), .angle = quad.angle, .flip = static_cast<Flip>(quad.flip), .color = color},
           texture);
    return;
  }
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  // A texture drawn at its own size (texts) goes on whole pixels: it stays
  // sharp, and the software renderer copies it without stretching it first.
  // A line drawn shorter than its texture is cut at its foot.
  if (std::abs(quad.rect.w - static_cast<float>(width)) < 0.5f && quad.rect.h <= static_cast<float>(height) + 0.5f &&
      quad.rect.h > static_cast<float>(height) - MOST_CUT_AT_FOOT) {
    const SDL_Rect placed{static_cast<int>(std::lround(quad.rect.x)), static_cast<int>(std::lround(quad.rect.y)), width,
                          std::min(height, static_cast<int>(std::lround(quad.rect.h)))};
    SDL_Rect shown = placed;
    if (clip_) {
      const SDL_Rect clip = OuterPixels(*clip_);
      if (!SDL_IntersectRect(&placed, &clip, &shown)) return;
    }
    const SDL_Rect source{shown.x - placed.x, shown.y - placed.y, shown.w, shown.h};
    Record({.source = Whole(source), .target = Floats(shown), .color = color}, texture);
    return;
  }
  if (!clip_) {
    Record({.target = Floats(quad.rect), .color = color}, texture);
    return;
  }
  // Clipped by hand: the software renderer does not clip every copy to the clip rectangle.
  SDL_FRect shown;
  if (!SDL_IntersectFRect(&quad.rect, &*clip_, &shown)) return;
  const float sx = static_cast<float>(width) / quad.rect.w;
  const float sy = static_cast<float>(height) / quad.rect.h;
  const SDL_Rect source{static_cast<int>((shown.x - quad.rect.x) * sx), static_cast<int>((shown.y - quad.rect.y) * sy),
                        std::max(1, static_cast<int>(std::lround(shown.w * sx))),
                        std::max(1, static_cast<int>(std::lround(shown.h * sy)))};
  Record({.source = Whole(source), .target = Floats(shown), .color = color}, texture);
}

void SceneRenderer::SetClip(const std::optional<Box>& clip) {
  clip_.reset();
  if (clip) {
    const Vec2 topLeft = CanvasToWindow(view_, {clip->left, clip->top});
    const Vec2 bottomRight = CanvasToWindow(view_, {clip->right, clip->bottom});
    clip_ = SDL_FRect{topLeft.x, topLeft.y, std::max(0.0f, bottomRight.x - topLeft.x),
                      std::max(0.0f, bottomRight.y - topLeft.y)};
  }
  SetClipPixels(clip_);
}

void SceneRenderer::SetClipPixels(const std::optional<SDL_FRect>& clip) {
  // Turned objects inside a scroll view rely on the renderer's own clipping.
  clipPixels_ = clip ? std::optional(OuterPixels(*clip)) : std::nullopt;
}

SDL_Texture* SceneRenderer::Remember(const std::string& key, SurfacePtr surface) {
  if (!surface) return nullptr;
  // In the texts' format: the software renderer blends like formats several times faster.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    if (SurfacePtr converted{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)})
      surface = std::move(converted);
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) throw SdlError("cannot make a texture for " + key);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  const auto bytes = static_cast<std::size_t>(surface->w) * surface->h * 4;
  return textures_.Insert(key, std::move(texture), bytes).get();
}

SceneRenderer::SpriteFile SceneRenderer::FileOf(const std::string& name, int width, int height) {
  auto svg = imageDir_ / (name + ".svg");
  auto [known, added] = vectorSprites_.try_emplace(name, false);
  if (added) known->second = std::filesystem::exists(svg);
  if (!known->second) return {imageDir_ / (name + ".png"), name, false};
  // Vector sprites are rasterised at the size they are drawn, so they stay sharp.
  return {std::move(svg), name + "@" + std::to_string(width) + "x" + std::to_string(height), true};
}

// The vector sprites a frame draws that are not cached yet are rasterised by
// helper threads while the frame draws its other objects: a screen coming up
// shows many, each taking milliseconds. nanosvg inside SDL_image keeps no
// state between calls.
void SceneRenderer::RasteriseAhead(const std::vector<LaidOutObject>& items) {
  std::vector<std::function<SurfacePtr()>> jobs;
  for (const LaidOutObject& item : items) {
    const auto* image = item.object->GetComponent<Image>();
    if (!image || !image->enabled || image->sprite.empty()) continue;
    const Quad quad = QuadOf(item.placement);
    if (quad.rect.w < 0.5f || quad.rect.h < 0.5f) continue;
    const int width = Pixels(quad.rect.w);
    const int height = Pixels(quad.rect.h);
    SpriteFile file = FileOf(image->sprite, width, height);
    if (!file.vector || textures_.Find(file.key) || !aheadJobs_.emplace(file.key, jobs.size()).second) continue;
    jobs.emplace_back(
        [&img = img_, path = std::move(file.path), width, height] { return RasteriseSvg(img, path, width, height); });
  }
  if (jobs.size() < 2) {  // one alone is rasterised where it is drawn
    aheadJobs_.clear();
    return;
  }
  const std::size_t helpers =
      std::min<std::size_t>(MOST_RASTER_HELPERS, std::max(1u, std::thread::hardware_concurrency()) - 1);
  ahead_.emplace(std::move(jobs), helpers);
}

SDL_Texture* SceneRenderer::Sprite(const std::string& name, int width, int height) {
  SpriteFile file = FileOf(name, width, height);
  if (const TexturePtr* known = textures_.Find(file.key)) return known->get();
  SurfacePtr surface;
  if (file.vector) {
    if (auto job = aheadJobs_.extract(file.key))
      surface = ahead_->Take(job.mapped());
    else
      surface = RasteriseSvg(img_, file.path, width, height);
  } else if (std::filesystem::exists(file.path)) {
    surface.reset(img_.load(file.path.c_str()));
  }
  if (!surface) {
    if (missingSprites_.insert(name).second && log_)
      log_->Write("Cannot draw the sprite \"" + name + "\" (" + file.path.string() + "): " +
                  (file.vector || std::filesystem::exists(file.path) ? SDL_GetError() : "no such file") +
                  "; drawing a flat shape instead");
    return nullptr;
  }
  return Remember(file.key, std::move(surface));
}

SDL_Texture* SceneRenderer::RoundedShape(int width, int height, int radius) {
  radius = std::min({radius, width / 2, height / 2});
  const std::string key = "#shape:" + std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(radius);
  if (const TexturePtr* known = textures_.Find(key)) return known->get();
  SurfacePtr surface;
  if (radius <= 0) {
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface) SDL_FillRect(surface.get(), nullptr, 0xFFFFFFFF);
  } else {
    // nanosvg inside SDL_image rasterises with anti-aliased edges.
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
                            std::to_string(height) + "'><rect width='" + std::to_string(width) + "' height='" +
                            std::to_string(height) + "' rx='" + std::to_string(radius) + "' fill='#ffffff'/></svg>";
    if (SDL_RWops* memory = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
      surface.reset(img_.loadSizedSvg(memory, width, height));
      SDL_RWclose(memory);
    }
  }
  if (!surface) throw SdlError("cannot make a " + key);
  return Remember(key, std::move(surface));
}

SDL_Texture* SceneRenderer::Shadow(const ShadowShape& shape) {
  const std::string key = "#shadow:" + std::to_string(std::lround(shape.width)) + "x" +
                          std::to_string(std::lround(shape.height)) + "r" + std::to_string(std::lround(shape.radius)) +
                          "s" + std::to_string(std::lround(shape.reach)) + "a" + std::to_string(shape.alpha);
  if (const TexturePtr* known = textures_.Find(key)) return known->get();
  const int width = Pixels(shape.width + 2 * shape.reach);
  const int height = Pixels(shape.height + 2 * shape.reach);
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw SdlError("cannot make a " + key);
  // White, so that the shadow's colour tints it.
  const std::vector<std::uint8_t> mask = ShadowMask(shape, width, height);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x)
      row[x] = (static_cast<std::uint32_t>(mask[static_cast<std::size_t>(y) * width + x]) << 24) | 0xFFFFFFu;
  }
  return Remember(key, std::move(surface));
}

}  // namespace tidewell::platform::desktop

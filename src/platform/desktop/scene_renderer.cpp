#include "platform/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
constexpr const char* BULLET = "\xE2\x80\xA2";
constexpr double CARET_BLINK_PERIOD = 1.0;

int Pixels(float value) { return std::max(1, static_cast<int>(std::lround(value))); }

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

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path imageDir)
    : renderer_(renderer), imageDir_(std::move(imageDir)), text_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Draw(const Scene& scene, const CanvasView& view) {
  view_ = view;
  log_ = &scene.GetServices().log;
  text_.ReportTo(*log_);
  if (view.scale != cachedScale_) {
    // Sprites and texts are rasterised at their drawn size: a new scale needs new ones.
    textures_.clear();
    text_.ClearCache();
    cachedScale_ = view.scale;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, LETTERBOX_COLOR.r, LETTERBOX_COLOR.g, LETTERBOX_COLOR.b, LETTERBOX_COLOR.a);
  SDL_RenderClear(renderer_);
  for (const LaidOutObject& item : LayOut(scene)) {
    SetClip(item.clip);
    DrawObject(item, scene);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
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
  const float edge = std::min({image.edgeWidth * view_.scale, quad.rect.w / 2, quad.rect.h / 2});
  if (edge <= 0) {
    Fill(ShapeOf(quad.rect.w, quad.rect.h, radius), quad, LookOf(object, image.color));
    return;
  }
  Fill(ShapeOf(quad.rect.w, quad.rect.h, radius), quad, image.edgeColor);
  const SDL_FRect inside{edge, edge, quad.rect.w - 2 * edge, quad.rect.h - 2 * edge};
  Fill(ShapeOf(inside.w, inside.h, radius - edge), {InnerRect(quad.rect, quad.angle, inside), quad.angle, quad.flip},
       LookOf(object, image.color));
}

void SceneRenderer::DrawShadow(const Image& image, const Quad& quad, float radius) {
  // Rings of the shape, each a little larger and fainter, stacked so the
  // shadow is darkest along the shape and fades out at its reach; it falls a
  // little below the shape, as under a light from above.
  constexpr int RINGS = 16;
  const float reach = image.shadowReach * view_.scale;
  const float layerAlpha = 1 - std::pow(1 - image.shadowColor.a / 255.0f, 1.0f / RINGS);
  const Color ring = image.shadowColor.WithAlpha(static_cast<std::uint8_t>(std::lround(layerAlpha * 255)));
  for (int i = RINGS; i >= 1; --i) {
    const float grow = reach * static_cast<float>(i) / RINGS;
    const SDL_FRect around{-grow, -grow + reach / 3, quad.rect.w + 2 * grow, quad.rect.h + 2 * grow};
    Fill(ShapeOf(around.w, around.h, radius + grow), {InnerRect(quad.rect, quad.angle, around), quad.angle, quad.flip},
         ring);
  }
}

SDL_Texture* SceneRenderer::ShapeOf(float width, float height, float radius) {
  const int corner = static_cast<int>(std::lround(radius));
  return corner > 0 ? RoundedShape(Pixels(width), Pixels(height), corner) : RoundedShape(1, 1, 0);
}

void SceneRenderer::DrawText(const GameObject& object, const Text& text, const Placement& placement,
                             const Quad& quad, const Scene& scene) {
  std::string shown = text.text;
  Color color = text.color;
  const InputField* field = FieldShownBy(object);
  if (field) {
    shown = field->masked ? Repeat(BULLET, Utf8Length(field->Text())) : field->Text();
    if (field->IsFocused()) shown += composition_;
    if (shown.empty() && !field->IsFocused()) {
      shown = field->placeholder;
      color.a = static_cast<std::uint8_t>(color.a / 2);
    }
  }
  const TextStyle style{Pixels(text.fontSize * std::abs(placement.scale.y) * view_.scale), text.bold,
                        text.horizontalAlignment, static_cast<int>(quad.rect.w)};
  const PaintedText& painted = text_.Paint(shown, style);

  auto along = [](float room, float used, int where) { return where == 0 ? 0 : where == 1 ? (room - used) / 2 : room - used; };
  const float left = along(quad.rect.w, static_cast<float>(painted.width), static_cast<int>(text.horizontalAlignment));
  const float top = along(quad.rect.h, static_cast<float>(painted.height), static_cast<int>(text.verticalAlignment));
  if (painted.texture) {
    const SDL_FRect block = InnerRect(quad.rect, quad.angle,
                                      {left, top, static_cast<float>(painted.width), static_cast<float>(painted.height)});
    // The outline: copies of the text in the outline colour around it.
    const float reach = text.outlineSize * std::abs(placement.scale.y) * view_.scale;
    if (reach > 0) {
      const Color outline = text.outlineColor.WithAlpha(static_cast<std::uint8_t>(text.outlineColor.a * color.a / 255));
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          const float step = dx != 0 && dy != 0 ? reach * 0.7071f : reach;
          const SDL_FRect shifted{block.x + dx * step, block.y + dy * step, block.w, block.h};
          Fill(painted.texture.get(), {shifted, quad.angle, SDL_FLIP_NONE}, outline);
        }
    }
    Fill(painted.texture.get(), {block, quad.angle, SDL_FLIP_NONE}, color);
  }
  if (field && field->IsFocused() && std::fmod(scene.Time().time, CARET_BLINK_PERIOD) < CARET_BLINK_PERIOD * 0.6) {
    const float caretWidth = std::max(2.0f, 3 * view_.scale);
    const SDL_FRect caret = InnerRect(quad.rect, quad.angle,
                                      {left + painted.end.x + 1, top + painted.end.y, caretWidth,
                                       static_cast<float>(painted.lineHeight)});
    Fill(RoundedShape(1, 1, 0), {caret, quad.angle, SDL_FLIP_NONE}, text.color);
  }
}

void SceneRenderer::DrawToggle(bool on, const Quad& quad) {
  // A switch at the right end of the control, its knob on the side of its state.
  const float trackHeight = quad.rect.h * 0.56f;
  const float trackWidth = std::min(quad.rect.w, trackHeight * 1.8f);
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
  if (!texture || color.a == 0) return;
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  if (quad.angle != 0 || quad.flip != SDL_FLIP_NONE) {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &quad.rect, quad.angle, nullptr, quad.flip);
    return;
  }
  if (!clip_) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &quad.rect);
    return;
  }
  // Clipped by hand: the software renderer does not clip every copy to the clip rectangle.
  SDL_FRect shown;
  if (!SDL_IntersectFRect(&quad.rect, &*clip_, &shown)) return;
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  const float sx = width / quad.rect.w;
  const float sy = height / quad.rect.h;
  const SDL_Rect source{static_cast<int>((shown.x - quad.rect.x) * sx), static_cast<int>((shown.y - quad.rect.y) * sy),
                        std::max(1, static_cast<int>(std::lround(shown.w * sx))),
                        std::max(1, static_cast<int>(std::lround(shown.h * sy)))};
  SDL_RenderCopyF(renderer_, texture, &source, &shown);
}

void SceneRenderer::SetClip(const std::optional<Box>& clip) {
  clip_.reset();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Vec2 topLeft = CanvasToWindow(view_, {clip->left, clip->top});
  const Vec2 bottomRight = CanvasToWindow(view_, {clip->right, clip->bottom});
  clip_ = SDL_FRect{topLeft.x, topLeft.y, std::max(0.0f, bottomRight.x - topLeft.x),
                    std::max(0.0f, bottomRight.y - topLeft.y)};
  // Turned objects inside a scroll view rely on the renderer's own clipping.
  const SDL_Rect rect{static_cast<int>(std::floor(clip_->x)), static_cast<int>(std::floor(clip_->y)),
                      static_cast<int>(std::ceil(clip_->w)), static_cast<int>(std::ceil(clip_->h))};
  SDL_RenderSetClipRect(renderer_, &rect);
}

SDL_Texture* SceneRenderer::Remember(const std::string& key, SurfacePtr surface) {
  if (!surface) return nullptr;
  // Whatever this frame has drawn so far is on the target already.
  if (textures_.size() >= TEXTURE_CACHE_LIMIT) textures_.clear();
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) throw SdlError("cannot make a texture for " + key);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return textures_.insert_or_assign(key, std::move(texture)).first->second.get();
}

SDL_Texture* SceneRenderer::Sprite(const std::string& name, int width, int height) {
  const auto svg = imageDir_ / (name + ".svg");
  const auto png = imageDir_ / (name + ".png");
  const bool vector = std::filesystem::exists(svg);
  // Vector sprites are rasterised at the size they are drawn, so they stay sharp.
  const std::string key = vector ? name + "@" + std::to_string(width) + "x" + std::to_string(height) : name;
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  SurfacePtr surface;
  if (vector) {
    if (SDL_RWops* file = SDL_RWFromFile(svg.c_str(), "rb")) {
      surface.reset(IMG_LoadSizedSVG_RW(file, width, height));
      SDL_RWclose(file);
    }
  } else if (std::filesystem::exists(png)) {
    surface.reset(IMG_Load(png.c_str()));
  }
  if (!surface) {
    if (missingSprites_.insert(name).second && log_)
      log_->Write("Cannot draw the sprite \"" + name + "\" (" + (vector ? svg : png).string() + "): " +
                  (vector || std::filesystem::exists(png) ? SDL_GetError() : "no such file") +
                  "; drawing a flat shape instead");
    return nullptr;
  }
  return Remember(key, std::move(surface));
}

SDL_Texture* SceneRenderer::RoundedShape(int width, int height, int radius) {
  radius = std::min({radius, width / 2, height / 2});
  const std::string key = "#shape:" + std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(radius);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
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
      surface.reset(IMG_LoadSizedSVG_RW(memory, width, height));
      SDL_RWclose(memory);
    }
  }
  if (!surface) throw SdlError("cannot make a " + key);
  return Remember(key, std::move(surface));
}

}  // namespace tidewell::platform::desktop

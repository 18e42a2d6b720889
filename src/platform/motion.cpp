/*
 * Drives tracks from elapsed scene time, computing each value from the rest pose taken in Awake
 * rather than from the last frame, so replays do not drift. The optional start time is the playing
 * state: Play sets it, and Update or OnDisable clears it after applying the end values.
 */
#include "platform/motion.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell::platform {

namespace {
// Clamping keeps an overshooting tween from wrapping the byte; 0.5 of 255 is 127.5 and rounds to
// 128.
std::uint8_t ScaledAlpha(std::uint8_t alpha, float factor) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(factor, 0.0f, 1.0f) * static_cast<float>(alpha)));
}
}  // namespace

void Motion::Awake() {
  // This assignment also empties both alphas, so it must come before the two lines that fill them.
  if (const auto* rect = Object().GetComponent<RectTransform>()) rest_ = {rect->localPosition, rect->scale, {}, {}};
  if (const auto* image = Object().GetComponent<Image>()) rest_.imageAlpha = image->color.a;
  if (const auto* text = Object().GetComponent<Text>()) rest_.textAlpha = text->color.a;
}

void Motion::OnEnable() {
  if (playOnEnable) Play();
}

void Motion::Play() {
  if (!Object().ActiveInHierarchy()) throw SceneError("cannot play the motion of the inactive object " + Object().Path());
  startedAt_ = GetScene().Time().time;
  Apply(0);
}

void Motion::Update() {
  // Must be read before the reset below, or the final frame would report nothing changed.
  changedInUpdate_ = startedAt_.has_value();
  if (!startedAt_) return;
  const double elapsed = GetScene().Time().time - *startedAt_;
  Apply(elapsed);
  if (elapsed >= Duration()) startedAt_.reset();
}

void Motion::OnDisable() {
  if (!startedAt_) return;
  Apply(Duration());
  startedAt_.reset();
}

double Motion::Duration() const {
  double longest = 0;
  for (const MotionTrack& track : tracks) longest = std::max(longest, track.tween.Duration());
  return longest;
}

void Motion::Apply(double elapsed) {
  auto* rect = Object().GetComponent<RectTransform>();
  auto* image = Object().GetComponent<Image>();
  auto* text = Object().GetComponent<Text>();
  // Two tracks of one property do not add up: each starts from rest, so the later one wins.
  for (const MotionTrack& track : tracks) {
    const float value = track.tween.ValueAt(elapsed);
    switch (track.property) {
      case MotionProperty::X:
        if (rect) rect->localPosition.x = rest_.position.x + value;
        break;
      case MotionProperty::Y:
        if (rect) rect->localPosition.y = rest_.position.y + value;
        break;
      case MotionProperty::Scale:
        if (rect) rect->scale = {rest_.scale.x * value, rest_.scale.y * value};
        break;
      case MotionProperty::Alpha:
        if (image && rest_.imageAlpha) image->color.a = ScaledAlpha(*rest_.imageAlpha, value);
        if (text && rest_.textAlpha) text->color.a = ScaledAlpha(*rest_.textAlpha, value);
        break;
      case MotionProperty::ShownScale: shownScale_ = value; break;
      case MotionProperty::ShownAlpha: shownAlpha_ = std::clamp(value, 0.0f, 1.0f); break;
    }
  }
}

}  // namespace tidewell::platform

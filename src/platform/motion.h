// Plays tweens on its object by the frame clock: a gain rising and fading, a
// mark popping, a panel fading in. It plays from the start each time its
// object is shown (or when asked), is live (NeedsEveryFrame) only while it
// plays, and a motion cut short by hiding its object jumps to its end.
//
// Tracks change the object itself, relative to how it rested when it woke:
//   X, Y       added to its local position
//   Scale      times its scale
//   Alpha      times the opacity of its image and text colours
// or only how it and its children are drawn, so that their flags, rects,
// colours and hit areas are final at once and input never waits for it:
//   ShownScale   about its centre
//   ShownAlpha   of every drawn part
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/tween.h"

namespace tidewell::platform {

enum class MotionProperty { X, Y, Scale, Alpha, ShownScale, ShownAlpha };

struct MotionTrack {
  MotionProperty property;
  Tween tween;
};

class Motion final : public Cloneable<Motion, Behaviour> {
 public:
  Motion() = default;
  // A copy carries the tracks and wakes and plays afresh.
  Motion(const Motion& other)
      : Cloneable(other), tracks(other.tracks), playOnEnable(other.playOnEnable) {}
  std::string_view TypeName() const override { return "motion"; }

  std::vector<MotionTrack> tracks;
  bool playOnEnable = true;

  // Starts over from the beginning, also while playing. Throws SceneError when the object is inactive.
  void Play();
  bool IsPlaying() const { return startedAt_.has_value(); }
  // The drawing-only values now: 1 without such a track.
  float ShownScale() const { return shownScale_; }
  float ShownAlpha() const { return shownAlpha_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  // Also in the frame whose update shows the end, so that frame is drawn.
  bool NeedsEveryFrame() const override { return changedInUpdate_; }

 private:
  struct Rest {
    Vec2 position;
    Vec2 scale;
    std::optional<std::uint8_t> imageAlpha;
    std::optional<std::uint8_t> textAlpha;
  };
  double Duration() const;
  void Apply(double elapsed);

  Rest rest_;
  std::optional<double> startedAt_;
  float shownScale_ = 1;
  float shownAlpha_ = 1;
  bool changedInUpdate_ = false;
};

}  // namespace tidewell::platform

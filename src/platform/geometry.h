#pragma once

namespace tidewell::platform {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
  Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
};

// A pointer event; positions in canvas units from the canvas centre, y up.
struct PointerEvent {
  Vec2 position;
  Vec2 delta;  // movement since the previous event of this gesture
};

}  // namespace tidewell::platform

// How the menu bar's health bar looks for a health value and the health modes.
#pragma once

#include <string>
#include <string_view>

namespace tidewell {

inline constexpr float HEALTH_BAR_FULL_WIDTH = 184.2959f;
inline constexpr float HEALTH_BAR_HEIGHT = 48.346f;

struct HealthBarLook {
  std::string text;             // "80%", or empty in vacation mode
  float fillWidth;              // the full width scaled by health
  std::string_view fillColor;   // RRGGBB
  std::string_view frameColor;  // RRGGBB
  bool sparkles;                // full health
  bool vacationBadge;
  bool challengeBadge;          // hidden in vacation mode, which pauses the challenge
};

HealthBarLook HealthBarFor(int health, bool vacationMode, bool challengeMode);

}  // namespace tidewell

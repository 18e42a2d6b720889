/*
 * Maps a health value and the two modes to the bar's text, width, colours and badges; vacation
 * mode is decided first and ignores the health.
 */
#include "core/health_bar.h"

namespace tidewell {

namespace {
constexpr std::string_view HEALTHY = "70FF7B";
constexpr std::string_view WEAK = "FFAF6E";
constexpr std::string_view SICK = "FF5D62";
constexpr std::string_view VACATION_FILL = "E0E0E0";
constexpr std::string_view VACATION_FRAME = "C8C8C8";
constexpr std::string_view FRAME = "FFFFFF";
}  // namespace

HealthBarLook HealthBarFor(int health, bool vacationMode, bool challengeMode) {
  if (vacationMode) return {"", HEALTH_BAR_FULL_WIDTH, VACATION_FILL, VACATION_FRAME, false, true, false};
  // 65 and above is HEALTHY, 30 to 64 WEAK, 29 and below SICK.
  const std::string_view fill = health > 64 ? HEALTHY : health >= 30 ? WEAK : SICK;
  return {std::to_string(health) + "%",
          static_cast<float>(health) / 100.0f * HEALTH_BAR_FULL_WIDTH,
          fill,
          FRAME,
          health == 100,
          false,
          challengeMode};
}

}  // namespace tidewell

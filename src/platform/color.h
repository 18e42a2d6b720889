// RGBA colours and their hexadecimal texts ("RRGGBB" or "RRGGBBAA").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tidewell::platform {

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  // Six digits give an opaque colour, eight include alpha; no "#", any case.
  static std::optional<Color> FromHex(std::string_view hex);
  std::string ToHex() const;  // always "RRGGBBAA", upper case
  Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace tidewell::platform

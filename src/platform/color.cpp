/*
 * Converts between hexadecimal colour texts and RGBA bytes; reading goes through one 32-bit value
 * laid out as 0xRRGGBBAA.
 */
#include "platform/color.h"

#include <charconv>

#include <fmt/format.h>

namespace tidewell::platform {

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // from_chars stops without an error at the first non-digit, so "12345G" is caught only by the
  // end check.
  if (error != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
  // "FF8000" becomes 0xFF8000FF.
  if (hex.size() == 6) value = (value << 8) | 0xFF;
  return Color{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
               static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

std::string Color::ToHex() const { return fmt::format("{:02X}{:02X}{:02X}{:02X}", r, g, b, a); }

}  // namespace tidewell::platform

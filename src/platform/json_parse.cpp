#include "platform/json_parse.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace tidewell::platform {
namespace {

// Whether an integer's digits, with their sign, read as a signed or, without
// a sign, as an unsigned 64-bit integer.
bool FitsIn64Bits(std::string_view token) {
  const char* end = token.data() + token.size();
  if (token.starts_with('-')) {
    std::int64_t value = 0;
    return std::from_chars(token.data(), end, value).ec == std::errc{};
  }
  std::uint64_t value = 0;
  return std::from_chars(token.data(), end, value).ec == std::errc{};
}

// simdjson takes only integers that fit 64 bits. A text it fails on is read
// again with each longer integer written as the same number in exponent form,
// which reads as the nearest double. None: the text holds no such integer.
std::optional<std::string> WithWideIntegersAsExponents(std::string_view text) {
  std::string widened;
  std::size_t copied = 0;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    std::size_t end = at + (c == '-' ? 1 : 0);
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    const bool integer = end == text.size() || (text[end] != '.' && text[end] != 'e' && text[end] != 'E');
    const std::string_view token = text.substr(at, end - at);
    if (integer && token != "-" && !FitsIn64Bits(token)) {
      widened.append(text.substr(copied, end - copied)).append("e0");
      copied = end;
    }
    at = end - 1;
  }
  if (copied == 0) return std::nullopt;
  widened.append(text.substr(copied));
  return widened;
}

// A text may start with a byte order mark, which is no part of its JSON.
std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view BOM = "\xEF\xBB\xBF";
  return text.starts_with(BOM) ? text.substr(BOM.size()) : text;
}

}  // namespace

simdjson::simdjson_result<simdjson::dom::element> ParseJson(simdjson::dom::parser& parser, std::string_view text) {
  text = WithoutByteOrderMark(text);
  auto result = parser.parse(text.data(), text.size());
  if (result.error() == simdjson::NUMBER_ERROR) {
    if (const auto widened = WithWideIntegersAsExponents(text)) result = parser.parse(*widened);
  }
  return result;
}

}  // namespace tidewell::platform

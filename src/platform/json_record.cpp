#include "platform/json_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tidewell::platform::detail {
namespace {

// Digits too many for a 64-bit integer are parsed as a float: still an
// integer, only out of range.
bool IsIntegralBeyond64Bits(const nlohmann::json& value) {
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return std::trunc(number) == number && std::fabs(number) >= 0x1p63;
}

template <class Int>
Int ReadInteger(const nlohmann::json& value, const MemberPath& path, std::string_view width) {
  using Limits = std::numeric_limits<Int>;
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(Limits::max())) return static_cast<Int>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= Limits::min() && number <= Limits::max()) return static_cast<Int>(number);
  } else if (!IsIntegralBeyond64Bits(value)) {
    ThrowWrongType(value, path, "an integer");
  }
  Fail(path, "integer out of range for " + std::string(width) + ": " + value.dump());
}

bool ShortestFormReadsAs(float candidate, double number) {
  char buffer[32];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, candidate).ptr;
  double readBack = 0;
  std::from_chars(buffer, end, readBack);
  return readBack == number;
}

// A decimal text read as a double and then rounded to float can land on the
// float next to the one the text was written from, when the text lies very
// close to the midpoint of two floats (+-7.038531e-26 is such a float). Of the
// rounded float and its two neighbours, prefer the one whose shortest form
// reads as this very double.
float FloatFromDouble(double number) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  const float rounded = static_cast<float>(number);
  for (const float candidate : {rounded, std::nextafter(rounded, -INF), std::nextafter(rounded, INF)}) {
    if (std::isfinite(candidate) && ShortestFormReadsAs(candidate, number)) return candidate;
  }
  return rounded;
}

// Bytes a JSON string cannot hold as they are: controls, '"', '\\', and
// everything outside ASCII, which must be checked for valid UTF-8.
constexpr std::array<bool, 256> NEEDS_ESCAPE_OR_CHECK = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = byte < 0x20 || byte >= 0x7f || byte == '"' || byte == '\\';
  return table;
}();

// True when no byte of `value` needs escaping or checking. Eight bytes at a
// time: a saved game is mostly short plain texts (day keys), and this test
// is most of the cost of writing them.
bool IsPlainText(std::string_view value) {
  constexpr std::uint64_t ONES = 0x0101010101010101;
  constexpr std::uint64_t HIGHS = 0x8080808080808080;
  // Nonzero when some byte of x is below n (exact once no byte has its high bit set).
  const auto anyBelow = [](std::uint64_t x, std::uint64_t n) { return (x - ONES * n) & ~x & HIGHS; };
  const auto anyEqual = [&](std::uint64_t x, std::uint64_t byte) { return anyBelow(x ^ (ONES * byte), 1); };
  std::size_t at = 0;
  for (; at + 8 <= value.size(); at += 8) {
    std::uint64_t x = 0;
    std::memcpy(&x, value.data() + at, 8);
    if ((x & HIGHS) | anyBelow(x, 0x20) | anyEqual(x, '"') | anyEqual(x, '\\') | anyEqual(x, 0x7f)) return false;
  }
  return std::none_of(value.begin() + static_cast<std::ptrdiff_t>(at), value.end(),
                      [](char c) { return NEEDS_ESCAPE_OR_CHECK[static_cast<unsigned char>(c)]; });
}

}  // namespace

void Fail(const MemberPath& path, std::string problem) { throw ValueFault(path.Text(), std::move(problem)); }

std::string DescribeOutside(std::int64_t value, const IntRange& range) {
  if (range.max == std::numeric_limits<std::int64_t>::max())
    return std::to_string(value) + " is below " + std::to_string(range.min);
  return std::to_string(value) + " is outside " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

std::string DescribeOutside(std::string_view value) {
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
         " is not one of its values";
}

std::string MemberPath::Text() const {
  std::vector<const MemberPath*> chain;
  for (const MemberPath* step = this; step->parent_ != nullptr; step = step->parent_) chain.push_back(step);
  std::string text;
  for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
    if (!text.empty()) text += '/';
    text += (*step)->name_.empty() ? std::to_string((*step)->index_) : std::string((*step)->name_);
  }
  return text;
}

void AppendInteger(std::string& out, std::int64_t value) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void AppendFloat(std::string& out, float value) {
  // "-0" would read back as the integer 0 and lose the sign.
  if (value == 0 && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  char buffer[32];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void AppendString(std::string& out, std::string_view value) {
  if (IsPlainText(value)) {
    out.append(1, '"').append(value).append(1, '"');
    return;
  }
  out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendStrings(std::string& out, const std::vector<std::string>& values) {
  // Most lists are long runs of day keys: when none needs care, one resize
  // and a copy per text, without a capacity check for every byte written.
  std::size_t size = 2 + values.size() * 3;  // brackets, quotes and commas (one too many)
  bool plain = true;
  for (const std::string& value : values) {
    size += value.size();
    plain = plain && IsPlainText(value);
  }
  if (!plain) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) out += ',';
      AppendString(out, values[i]);
    }
    out += ']';
    return;
  }
  if (!values.empty()) --size;
  const std::size_t start = out.size();
  out.resize(start + size);
  char* at = out.data() + start;
  *at++ = '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) *at++ = ',';
    *at++ = '"';
    std::memcpy(at, values[i].data(), values[i].size());
    at += values[i].size();
    *at++ = '"';
  }
  *at = ']';
}

nlohmann::json ParseDocument(std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw JsonError(std::string("not JSON: ") + error.what());
  }
}

void ThrowWrongType(const nlohmann::json& value, const MemberPath& path, std::string_view expected) {
  Fail(path, "expected " + std::string(expected) + ", got " + value.type_name());
}

bool ReadBool(const nlohmann::json& value, const MemberPath& path) {
  if (!value.is_boolean()) ThrowWrongType(value, path, "true or false");
  return value.get<bool>();
}

int ReadInt32(const nlohmann::json& value, const MemberPath& path) { return ReadInteger<int>(value, path, "int32"); }

std::int64_t ReadInt64(const nlohmann::json& value, const MemberPath& path) {
  return ReadInteger<std::int64_t>(value, path, "int64");
}

float ReadFloat(const nlohmann::json& value, const MemberPath& path) {
  // Integers convert with a single rounding; going through double could round twice.
  if (value.is_number_unsigned()) return static_cast<float>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return static_cast<float>(value.get<std::int64_t>());
  if (!value.is_number_float()) ThrowWrongType(value, path, "a number");
  const double number = value.get<double>();
  // Halfway between the largest float and 2^128: from here on the value rounds to infinity.
  constexpr double FLOAT_OVERFLOW = 0x1.ffffffp127;
  if (std::fabs(number) >= FLOAT_OVERFLOW) Fail(path, "number out of range for a 32-bit float: " + value.dump());
  return FloatFromDouble(number);
}

const std::string& ReadString(const nlohmann::json& value, const MemberPath& path) {
  if (!value.is_string()) ThrowWrongType(value, path, "a string");
  return value.get_ref<const std::string&>();
}

}  // namespace tidewell::platform::detail

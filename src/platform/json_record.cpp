#include "platform/json_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/json_parse.h"

namespace tidewell::platform::detail {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

std::string_view TypeName(element value) {
  switch (value.type()) {
    case element_type::ARRAY: return "array";
    case element_type::OBJECT: return "object";
    case element_type::STRING: return "string";
    case element_type::BOOL: return "boolean";
    case element_type::NULL_VALUE: return "null";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return "number";
  }
  return "value";
}

[[noreturn]] void ThrowWrongType(element value, const MemberPath& path, std::string_view expected) {
  Fail(path, "expected " + std::string(expected) + ", got " + std::string(TypeName(value)));
}

// A number as the error messages quote it.
std::string NumberText(element value) {
  switch (value.type()) {
    case element_type::INT64: return std::to_string(value.get_int64().value_unsafe());
    case element_type::UINT64: return std::to_string(value.get_uint64().value_unsafe());
    default: return fmt::format("{}", value.get_double().value_unsafe());
  }
}

// Integers beyond 64 bits are read as floats (see WithWideIntegersAsExponents):
// still integers, only out of range.
bool IsIntegralBeyond64Bits(element value) {
  if (value.type() != element_type::DOUBLE) return false;
  const double number = value.get_double().value_unsafe();
  return std::trunc(number) == number && std::fabs(number) >= 0x1p63;
}

template <class Int>
Int ReadInteger(element value, const MemberPath& path, std::string_view width) {
  using Limits = std::numeric_limits<Int>;
  if (value.type() == element_type::UINT64) {
    const std::uint64_t number = value.get_uint64().value_unsafe();
    if (number <= static_cast<std::uint64_t>(Limits::max())) return static_cast<Int>(number);
  } else if (value.type() == element_type::INT64) {
    const std::int64_t number = value.get_int64().value_unsafe();
    if (number >= Limits::min() && number <= Limits::max()) return static_cast<Int>(number);
  } else if (!IsIntegralBeyond64Bits(value)) {
    ThrowWrongType(value, path, "an integer");
  }
  Fail(path, "integer out of range for " + std::string(width) + ": " + NumberText(value));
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

struct JsonValueAccess {
  static_assert(std::is_trivially_copyable_v<element> && sizeof(element) == sizeof(JsonValue::handle_));
  static element Element(JsonValue value) { return std::bit_cast<element>(value.handle_); }
  static JsonValue Value(element value) {
    JsonValue handle;
    handle.handle_ = std::bit_cast<decltype(handle.handle_)>(value);
    return handle;
  }
};

namespace {

element Checked(JsonValue value, element_type type, const MemberPath& path, std::string_view expected) {
  const element parsed = JsonValueAccess::Element(value);
  if (parsed.type() != type) ThrowWrongType(parsed, path, expected);
  return parsed;
}

}  // namespace

struct JsonDocument::Parsed {
  simdjson::dom::parser parser;
  element root;
};

JsonDocument::JsonDocument(std::string_view text) : parsed_(std::make_unique<Parsed>()) {
  const auto result = ParseJson(parsed_->parser, text);
  if (result.error()) throw JsonError(std::string("not JSON: ") + simdjson::error_message(result.error()));
  parsed_->root = result.value_unsafe();
}

JsonDocument::~JsonDocument() = default;

JsonValue JsonDocument::Root() const { return JsonValueAccess::Value(parsed_->root); }

bool ReadBool(JsonValue value, const MemberPath& path) {
  return Checked(value, element_type::BOOL, path, "true or false").get_bool().value_unsafe();
}

int ReadInt32(JsonValue value, const MemberPath& path) {
  return ReadInteger<int>(JsonValueAccess::Element(value), path, "int32");
}

std::int64_t ReadInt64(JsonValue value, const MemberPath& path) {
  return ReadInteger<std::int64_t>(JsonValueAccess::Element(value), path, "int64");
}

float ReadFloat(JsonValue value, const MemberPath& path) {
  const element number = JsonValueAccess::Element(value);
  // Integers convert with a single rounding; going through double could round twice.
  switch (number.type()) {
    case element_type::UINT64: return static_cast<float>(number.get_uint64().value_unsafe());
    case element_type::INT64: return static_cast<float>(number.get_int64().value_unsafe());
    case element_type::DOUBLE: break;
    default: ThrowWrongType(number, path, "a number");
  }
  const double real = number.get_double().value_unsafe();
  // Halfway between the largest float and 2^128: from here on the value rounds to infinity.
  constexpr double FLOAT_OVERFLOW = 0x1.ffffffp127;
  if (std::fabs(real) >= FLOAT_OVERFLOW) Fail(path, "number out of range for a 32-bit float: " + NumberText(number));
  return FloatFromDouble(real);
}

std::string_view ReadString(JsonValue value, const MemberPath& path) {
  return Checked(value, element_type::STRING, path, "a string").get_string().value_unsafe();
}

void FindMembers(JsonValue object, const MemberPath& path, std::span<const std::string_view> names,
                 std::span<JsonValue> values, std::span<bool> present) {
  const auto members = Checked(object, element_type::OBJECT, path, "an object").get_object().value_unsafe();
  // Texts written by this program hold the members in the order of the names.
  std::size_t expected = 0;
  for (const auto member : members) {
    std::size_t at = expected;
    if (at >= names.size() || names[at] != member.key) {
      at = static_cast<std::size_t>(std::ranges::find(names, member.key) - names.begin());
      if (at == names.size()) continue;
    }
    values[at] = JsonValueAccess::Value(member.value);
    present[at] = true;
    expected = at + 1;
  }
}

std::size_t ArrayLength(JsonValue array, const MemberPath& path) {
  return Checked(array, element_type::ARRAY, path, "an array").get_array().value_unsafe().size();
}

void ForEachElement(JsonValue array, void* context,
                    void (*visit)(void* context, JsonValue element, std::size_t index)) {
  const simdjson::dom::array elements = JsonValueAccess::Element(array).get_array().value_unsafe();
  std::size_t index = 0;
  for (const element value : elements) visit(context, JsonValueAccess::Value(value), index++);
}

}  // namespace tidewell::platform::detail

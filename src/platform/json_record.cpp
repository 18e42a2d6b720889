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

// Sixteen bytes of a text, as signed chars: the bytes outside ASCII are negative.
using Bytes = signed char __attribute__((vector_size(16)));
using Halves = std::uint64_t __attribute__((vector_size(16)));

// True when a byte needs care in a JSON string: a control byte, '"', '\\',
// or one outside ASCII, which must be checked for valid UTF-8.
bool AnyNeedsCare(Bytes bytes) {
  const auto flagged = std::bit_cast<Halves>((bytes < 0x20) | (bytes == '"') | (bytes == '\\'));
  return (flagged[0] | flagged[1]) != 0;
}

constexpr std::array<bool, 256> PLAIN = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
  return table;
}();

template <class Word>
Word Load(const char* from) {
  Word word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

template <class Word>
void Store(char* to, Word word) {
  std::memcpy(to, &word, sizeof word);
}

// Copies `size` bytes and tells whether none needs care, sixteen at a time,
// the last sixteen overlapping the ones before; a shorter text of eight or
// more is tested as two overlapping words. A saved game is mostly short plain
// texts (day keys), and this is most of the cost of writing them.
bool CopyIfPlain(const char* from, std::size_t size, char* to) {
  if (size >= sizeof(Bytes)) {
    bool care = false;
    const auto copy = [&](std::size_t at) {
      const auto bytes = Load<Bytes>(from + at);
      care |= AnyNeedsCare(bytes);
      Store(to + at, bytes);
    };
    std::size_t at = 0;
    for (; at + sizeof(Bytes) <= size; at += sizeof(Bytes)) copy(at);
    if (at < size) copy(size - sizeof(Bytes));
    return !care;
  }
  if (size >= sizeof(std::uint64_t)) {
    const Halves halves{Load<std::uint64_t>(from), Load<std::uint64_t>(from + size - 8)};
    Store(to, halves[0]);
    Store(to + size - 8, halves[1]);
    return !AnyNeedsCare(std::bit_cast<Bytes>(halves));
  }
  bool plain = true;
  for (std::size_t i = 0; i < size; ++i) {
    to[i] = from[i];
    plain = plain && PLAIN[static_cast<unsigned char>(from[i])];
  }
  return plain;
}

// The escape of a byte that cannot stand in a JSON string as it is; empty for one that can.
std::string_view ShortEscape(char c) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return {};
  }
}

// A reused text grows by this much at most in one step, so that a save a
// little longer than the last fills only a little fresh memory.
constexpr std::size_t LARGEST_GROWTH_STEP = 64 << 10;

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

void JsonText::Grow(std::size_t bytes) {
  const auto used = static_cast<std::size_t>(at_ - out_.data());
  out_.resize(std::max(used + bytes, out_.size() + std::clamp<std::size_t>(out_.size() / 2, 256, LARGEST_GROWTH_STEP)));
  at_ = out_.data() + used;
  end_ = out_.data() + out_.size();
}

void JsonText::Integer(std::int64_t value) {
  constexpr std::size_t LONGEST = 20;  // -9223372036854775808
  char* at = Room(LONGEST);
  at_ = std::to_chars(at, at + LONGEST, value).ptr;
}

void JsonText::Float(float value) {
  // "-0" would read back as the integer 0 and lose the sign.
  if (value == 0 && std::signbit(value)) return Put("-0.0");
  constexpr std::size_t ROOM = 32;  // the longest shortest form, -1.17549435e-38, has 15
  char* at = Room(ROOM);
  at_ = std::to_chars(at, at + ROOM, value).ptr;
}

inline bool JsonText::PlainString(std::string_view value) {
  char* at = Room(value.size() + 2);
  if (!CopyIfPlain(value.data(), value.size(), at + 1)) return false;
  at[0] = '"';
  at[value.size() + 1] = '"';
  at_ = at + value.size() + 2;
  return true;
}

void JsonText::String(std::string_view value) {
  if (!PlainString(value)) StringNeedingCare(value);
}

void JsonText::StringNeedingCare(std::string_view value) {
  if (!simdjson::validate_utf8(value.data(), value.size())) {
    // Each invalid sequence becomes U+FFFD, as the JSON library's writer replaces it.
    return Put(nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  constexpr std::size_t LONGEST_ESCAPE = 6;  // \u001f
  char* at = Room(value.size() * LONGEST_ESCAPE + 2);
  *at++ = '"';
  for (const char c : value) {
    if (const std::string_view escape = ShortEscape(c); !escape.empty()) {
      at = std::copy(escape.begin(), escape.end(), at);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      at = fmt::format_to(at, "\\u{:04x}", static_cast<unsigned char>(c));
    } else {
      *at++ = c;
    }
  }
  *at++ = '"';
  at_ = at;
}

template <class Texts>
void JsonText::StringArray(const Texts& values) {
  Put('[');
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) Put(',');
    const std::string_view value = values[i];
    if (!PlainString(value)) StringNeedingCare(value);
  }
  Put(']');
}

void JsonText::Strings(const std::vector<std::string>& values) { StringArray(values); }
void JsonText::Strings(const std::vector<CompactText>& values) { StringArray(values); }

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

// JSON form of plain records. A record lists its fields once, in declaration
// order, as a tuple of name + member pointer:
//
//   struct TodoItem {
//     std::string name;
//     bool completed = false;
//     static constexpr auto FIELDS =
//         std::make_tuple(Field("name", &TodoItem::name), Field("completed", &TodoItem::completed));
//   };
//
// Member types: int (32-bit), std::int64_t, float, bool, std::string,
// CompactText, std::vector of std::string, CompactText or a Record, and a
// nested Record.
//
// A field may also declare the values its member may hold; a value read
// outside them is a fault of the text like a wrong type:
//
//     Field("currentRoom", &State::currentRoom, Between(0, 3))
//     Field("notesView", &State::notesView, OneOf("notes", "todo"))
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/compact_text.h"

namespace tidewell::platform {

// Any value of the member's type.
struct AnyValue {};

// Whole numbers from min to max, both included.
struct IntRange {
  std::int64_t min;
  std::int64_t max;
  constexpr bool Contains(std::int64_t value) const { return value >= min && value <= max; }
};
constexpr IntRange Between(std::int64_t min, std::int64_t max) { return {min, max}; }
constexpr IntRange AtLeast(std::int64_t min) { return {min, std::numeric_limits<std::int64_t>::max()}; }

// One of a few texts, compared exactly.
template <std::size_t N>
struct TextChoice {
  std::array<std::string_view, N> texts;
  constexpr bool Contains(std::string_view value) const {
    for (std::string_view text : texts)
      if (text == value) return true;
    return false;
  }
};
template <class... Texts>
constexpr TextChoice<sizeof...(Texts)> OneOf(Texts... texts) {
  return {{std::string_view(texts)...}};
}

template <class R, class T, class Domain = AnyValue>
struct Field {
  constexpr Field(std::string_view memberName, T R::*memberPointer, Domain valueDomain = {})
      : name(memberName), member(memberPointer), domain(valueDomain) {}
  std::string_view name;
  T R::*member;
  Domain domain;
};

template <class R>
concept JsonRecord = requires { std::tuple_size<std::remove_cvref_t<decltype(R::FIELDS)>>::value; };

// A text that is not JSON of the record; the message names the member path
// ("habitList/0/goalPerWeek: expected an integer, got string").
struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Told the path of a float member that was not finite ("ownedItems/2/draggableX").
using NonFiniteHandler = std::function<void(std::string_view memberPath)>;

// Told of a value the reader could not take from the text ("habitList/0/goalPerWeek",
// "expected an integer, got string"): the member keeps its default, a list
// element is left out.
using SkipHandler = std::function<void(std::string_view memberPath, std::string_view problem)>;

namespace detail {

static_assert(sizeof(int) == 4, "int members are written and range-checked as 32-bit integers");

// Where a value sits in the record. Lives on the stack while a record is
// walked and is spelled out only for an error or a report.
class MemberPath {
 public:
  MemberPath() = default;
  MemberPath Member(std::string_view name) const { return MemberPath(this, name, 0); }
  MemberPath Element(std::size_t index) const { return MemberPath(this, {}, index); }
  std::string Text() const;  // "habitList/0/goalPerWeek"; empty at the top

 private:
  MemberPath(const MemberPath* parent, std::string_view name, std::size_t index)
      : parent_(parent), name_(name), index_(index) {}
  const MemberPath* parent_ = nullptr;
  std::string_view name_;  // empty for a list element
  std::size_t index_ = 0;
};

// A value of the text that does not fit its member; what() is "path: problem".
struct ValueFault : JsonError {
  ValueFault(const std::string& where, std::string fault)
      : JsonError((where.empty() ? std::string("top level") : where) + ": " + fault), problem(std::move(fault)) {}
  std::string problem;
};
[[noreturn]] void Fail(const MemberPath& path, std::string problem);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
concept Integer = std::same_as<T, int> || std::same_as<T, std::int64_t>;

template <class T>
concept TextValue = std::same_as<T, std::string> || std::same_as<T, CompactText>;

template <class T>
concept ListElement = TextValue<T> || JsonRecord<T>;

template <class T>
concept TextList = IsVector<T>::value && TextValue<typename T::value_type>;

template <class T>
inline constexpr bool UNSUPPORTED = false;

// Writing. The text goes straight into the memory of the caller's string,
// grown ahead in steps and cut to its length when done: a reused string is
// written over without being cleared, filled or reallocated.
class JsonText {
 public:
  explicit JsonText(std::string& out) : out_(out), at_(out.data()), end_(out.data() + out.size()) {}
  ~JsonText() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }
  JsonText(const JsonText&) = delete;
  JsonText& operator=(const JsonText&) = delete;

  void Put(char c) { *Room(1) = c; ++at_; }
  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    at_ += text.size();
  }
  // A member's name and its colon: names are identifiers, with nothing to escape.
  void Key(std::string_view name) {
    char* at = Room(name.size() + 3);
    at[0] = '"';
    std::memcpy(at + 1, name.data(), name.size());
    at[name.size() + 1] = '"';
    at[name.size() + 2] = ':';
    at_ = at + name.size() + 3;
  }
  void Bool(bool value) {
    constexpr std::size_t LONGER = 5;  // one copy of a fixed size for either word
    char* at = Room(LONGER);
    std::memcpy(at, value ? "true " : "false", LONGER);
    at_ = at + (value ? 4 : LONGER);
  }
  void Integer(std::int64_t value);
  void Float(float value);  // finite only: shortest round-trip form
  void String(std::string_view value);
  // A JSON array.
  void Strings(const std::vector<std::string>& values);
  void Strings(const std::vector<CompactText>& values);

 private:
  // Where `bytes` more can be written.
  char* Room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - at_) < bytes) Grow(bytes);
    return at_;
  }
  void Grow(std::size_t bytes);
  // Writes a string none of whose bytes needs care; false, with nothing written, for any other.
  bool PlainString(std::string_view value);
  // A string holding a quote, a backslash, a control byte or a byte outside ASCII.
  void StringNeedingCare(std::string_view value);
  template <class Texts>
  void StringArray(const Texts& values);

  std::string& out_;
  char* at_;
  char* end_;
};

class JsonWriter {
 public:
  JsonWriter(std::string& out, const NonFiniteHandler& onNonFinite) : out_(out), onNonFinite_(onNonFinite) {}

  template <JsonRecord R>
  void Record(const R& record, const MemberPath& path) {
    out_.Put('{');
    bool first = true;
    const auto member = [&](const auto& field) {
      if (!first) out_.Put(',');
      first = false;
      Member(record, field, path);
    };
    std::apply([&](const auto&... field) { (member(field), ...); }, R::FIELDS);
    out_.Put('}');
  }

 private:
  template <class R, class T, class Domain>
  void Member(const R& record, const Field<R, T, Domain>& field, const MemberPath& path) {
    out_.Key(field.name);
    const T& value = record.*field.member;
    if constexpr (std::same_as<T, float>) {
      if (!std::isfinite(value)) {
        if (onNonFinite_) onNonFinite_(path.Member(field.name).Text());
        out_.Float(R{}.*field.member);
        return;
      }
    }
    Value(value, path.Member(field.name));
  }

  template <class T>
  void Value(const T& value, const MemberPath& path) {
    if constexpr (std::same_as<T, bool>) {
      out_.Bool(value);
    } else if constexpr (Integer<T>) {
      out_.Integer(value);
    } else if constexpr (std::same_as<T, float>) {
      out_.Float(value);
    } else if constexpr (TextValue<T>) {
      out_.String(value);
    } else if constexpr (TextList<T>) {
      out_.Strings(value);
    } else if constexpr (IsVector<T>::value) {
      static_assert(ListElement<typename T::value_type>, "lists hold texts or records");
      out_.Put('[');
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out_.Put(',');
        Value(value[i], path.Element(i));
      }
      out_.Put(']');
    } else if constexpr (JsonRecord<T>) {
      Record(value, path);
    } else {
      static_assert(UNSUPPORTED<T>, "unsupported member type");
    }
  }

  JsonText out_;
  const NonFiniteHandler& onNonFinite_;
};

// Reading. A parsed text is walked through small handles; the parser itself
// stays out of this header, which every record includes.

// A value of a parsed text, valid while its JsonDocument lives.
class JsonValue {
 public:
  JsonValue() = default;

 private:
  friend struct JsonValueAccess;
  alignas(std::uint64_t) std::array<std::byte, 16> handle_{};
};

// A parsed text. Throws JsonError when the text is not JSON.
class JsonDocument {
 public:
  explicit JsonDocument(std::string_view text);
  ~JsonDocument();
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;
  JsonValue Root() const;

 private:
  struct Parsed;
  std::unique_ptr<Parsed> parsed_;
};

bool ReadBool(JsonValue value, const MemberPath& path);
int ReadInt32(JsonValue value, const MemberPath& path);
std::int64_t ReadInt64(JsonValue value, const MemberPath& path);
float ReadFloat(JsonValue value, const MemberPath& path);
std::string_view ReadString(JsonValue value, const MemberPath& path);

// For each of `names`, the value of its member in `object` (the last one of
// that name, as the text would read with the later member replacing the
// earlier) and whether there is one. Throws a ValueFault unless `object` is an object.
void FindMembers(JsonValue object, const MemberPath& path, std::span<const std::string_view> names,
                 std::span<JsonValue> values, std::span<bool> present);

// The number of elements of `array`; throws a ValueFault unless it is an array.
std::size_t ArrayLength(JsonValue array, const MemberPath& path);
// Calls visit(context, element, index) for each element of an array, in order.
void ForEachElement(JsonValue array, void* context, void (*visit)(void* context, JsonValue element, std::size_t index));

template <JsonRecord R>
inline constexpr auto FIELD_NAMES = std::apply(
    [](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.name...}; }, R::FIELDS);

std::string DescribeOutside(std::int64_t value, const IntRange& range);
std::string DescribeOutside(std::string_view value);

template <class T>
void CheckDomain(const T&, AnyValue, const MemberPath&) {}

template <Integer T>
void CheckDomain(const T& value, const IntRange& range, const MemberPath& path) {
  if (!range.Contains(value)) Fail(path, DescribeOutside(value, range));
}

template <std::size_t N>
void CheckDomain(const std::string& value, const TextChoice<N>& choice, const MemberPath& path) {
  if (!choice.Contains(value)) Fail(path, DescribeOutside(value));
}

// Reads a record from a parsed text. Without a skip handler the first value
// that does not fit throws ValueFault; with one, that value is told and
// left out, and everything around it is still read.
class JsonReader {
 public:
  explicit JsonReader(const SkipHandler& onSkipped) : onSkipped_(onSkipped) {}

  template <JsonRecord R>
  void Record(JsonValue json, R& record, const MemberPath& path) {
    constexpr const auto& names = FIELD_NAMES<R>;
    std::array<JsonValue, names.size()> values;
    std::array<bool, names.size()> present{};
    FindMembers(json, path, names, values, present);
    std::size_t index = 0;
    const auto member = [&]<class T, class Domain>(const Field<R, T, Domain>& field) {
      const std::size_t at = index++;
      if (!present[at]) return;
      const MemberPath memberPath = path.Member(field.name);
      Guarded(memberPath, [&] {
        T value = ReadNew<T>(values[at], record.*field.member, memberPath);
        CheckDomain(value, field.domain, memberPath);
        record.*field.member = std::move(value);
      });
    };
    std::apply([&](const auto&... field) { (member(field), ...); }, R::FIELDS);
  }

 private:
  // Runs `read`; a value fault in it is told and skipped when there is a handler.
  template <class Read>
  void Guarded(const MemberPath& path, const Read& read) {
    if (!onSkipped_) {
      read();
      return;
    }
    try {
      read();
    } catch (const ValueFault& fault) {
      onSkipped_(path.Text(), fault.problem);
    }
  }

  // The value of the text for a member now holding `current`: a nested
  // record starts from it, everything else is read whole.
  template <class T>
  T ReadNew(JsonValue json, const T& current, const MemberPath& path) {
    if constexpr (JsonRecord<T>) {
      T value = current;
      Record(json, value, path);
      return value;
    } else {
      return Value<T>(json, path);
    }
  }

  template <class T>
  T Value(JsonValue json, const MemberPath& path) {
    if constexpr (std::same_as<T, bool>) {
      return ReadBool(json, path);
    } else if constexpr (std::same_as<T, int>) {
      return ReadInt32(json, path);
    } else if constexpr (std::same_as<T, std::int64_t>) {
      return ReadInt64(json, path);
    } else if constexpr (std::same_as<T, float>) {
      return ReadFloat(json, path);
    } else if constexpr (TextValue<T>) {
      return T(ReadString(json, path));
    } else if constexpr (IsVector<T>::value) {
      using Element = typename T::value_type;
      static_assert(ListElement<Element>, "lists hold texts or records");
      T list;
      list.reserve(ArrayLength(json, path));
      auto read = [&](JsonValue element, std::size_t index) {
        const MemberPath elementPath = path.Element(index);
        Guarded(elementPath, [&] {
          // A text is made in its place in the list, not copied there.
          if constexpr (TextValue<Element>) {
            list.emplace_back(ReadString(element, elementPath));
          } else {
            list.push_back(ReadNew<Element>(element, Element{}, elementPath));
          }
        });
      };
      ForEachElement(json, &read, [](void* context, JsonValue element, std::size_t index) {
        (*static_cast<decltype(read)*>(context))(element, index);
      });
      return list;
    } else {
      static_assert(UNSUPPORTED<T>, "unsupported member type");
    }
  }

  const SkipHandler& onSkipped_;
};

}  // namespace detail

// Compact JSON of the record, members in declaration order. A float that is
// not finite is never written: the member's default (as in a default-built
// record) is written instead and onNonFinite is told. Invalid UTF-8 in a
// string is replaced by U+FFFD. Written into `out`, replacing what it held
// and keeping its capacity.
template <JsonRecord R>
void WriteJson(const R& record, std::string& out, const NonFiniteHandler& onNonFinite = {}) {
  detail::JsonWriter(out, onNonFinite).Record(record, detail::MemberPath());
}

// The same as a text of its own.
template <JsonRecord R>
std::string WriteJson(const R& record, const NonFiniteHandler& onNonFinite = {}) {
  std::string out;
  WriteJson(record, out, onNonFinite);
  return out;
}

// Builds R with its constructor, then every member present in the text
// replaces the default (a list replaces the whole default list); unknown
// members are ignored. Throws JsonError on a text that is not a JSON object.
// A value that does not fit its member (a wrong type, null included, a
// number out of the member's range or outside its field's values) throws
// JsonError too, unless onSkipped is given: then it is told, its member keeps
// its default (a list element is left out) and the rest is read.
template <JsonRecord R>
R ReadJson(std::string_view text, const SkipHandler& onSkipped = {}) {
  const detail::JsonDocument document(text);
  R record;
  detail::JsonReader(onSkipped).Record(document.Root(), record, detail::MemberPath());
  return record;
}

}  // namespace tidewell::platform

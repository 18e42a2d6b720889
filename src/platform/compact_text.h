// A text held in place when it is short, so that a long list of short texts
// (a habit's day keys, 18 digits each) costs no heap allocation per element:
// a std::string keeps only 15 bytes in place. A longer text is held as a
// std::string. Reads as a std::string_view.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tidewell::platform {

class CompactText {
 public:
  static constexpr std::size_t IN_PLACE_CAPACITY = 31;

  CompactText() = default;
  CompactText(std::string_view text) {  // NOLINT: stands in for a string
    if (text.size() <= IN_PLACE_CAPACITY) {
      InPlace& held = text_.emplace<InPlace>(InPlace{{}, 0});
      CopyShort(text, held.bytes.data());
      held.size = static_cast<std::uint8_t>(text.size());
    } else {
      text_.emplace<std::string>(text);
    }
  }
  CompactText(const char* text) : CompactText(std::string_view(text)) {}
  CompactText(const std::string& text) : CompactText(std::string_view(text)) {}
  CompactText(std::string&& text) {
    if (text.size() <= IN_PLACE_CAPACITY) {
      *this = CompactText(std::string_view(text));
    } else {
      text_.emplace<std::string>(std::move(text));
    }
  }

  std::string_view View() const {
    if (const InPlace* held = std::get_if<InPlace>(&text_)) return {held->bytes.data(), held->size};
    return std::get<std::string>(text_);
  }
  operator std::string_view() const { return View(); }
  std::size_t size() const { return View().size(); }
  bool empty() const { return View().empty(); }

  friend bool operator==(const CompactText& text, std::string_view other) { return text.View() == other; }
  friend std::strong_ordering operator<=>(const CompactText& text, std::string_view other) {
    return text.View() <=> other;
  }

 private:
  // Copies a text that fits in place as two overlapping words of a fixed
  // size, rather than calling memcpy for a few bytes.
  static void CopyShort(std::string_view text, char* to) {
    const auto copy = [&]<std::size_t WORD>() {
      std::memcpy(to, text.data(), WORD);
      std::memcpy(to + text.size() - WORD, text.data() + text.size() - WORD, WORD);
    };
    if (text.size() >= 16) {
      copy.template operator()<16>();
    } else if (text.size() >= 8) {
      copy.template operator()<8>();
    } else if (text.size() >= 4) {
      copy.template operator()<4>();
    } else {
      for (std::size_t i = 0; i < text.size(); ++i) to[i] = text[i];
    }
  }

  struct InPlace {
    std::array<char, IN_PLACE_CAPACITY> bytes;
    std::uint8_t size;
  };
  std::variant<InPlace, std::string> text_{InPlace{{}, 0}};
};

}  // namespace tidewell::platform

#include "platform/compact_text.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tidewell::platform {
namespace {

// A text of `length` bytes, each one different from its neighbours, with a
// NUL among them: a byte copied to the wrong place or left out shows.
std::string Distinct(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(i == 5 ? '\0' : 'A' + i % 50);
  return text;
}

// Short texts are copied as overlapping words of 4, 8 or 16 bytes, longer
// ones are kept whole: every length around those steps keeps every byte,
// however the text is made, copied or moved.
TEST(CompactText, KeepsEveryByteAtEveryLength) {
  for (const std::size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 19, 30, 31, 32, 33, 100}) {
    SCOPED_TRACE(length);
    const std::string text = Distinct(length);
    std::string moved = text;
    std::vector<CompactText> made = {CompactText(std::string_view(text)), CompactText(text),
                                     CompactText(std::move(moved))};
    const CompactText copy = made[0];
    CompactText assigned = "x";
    assigned = made[1];
    const CompactText moveBuilt = std::move(made[2]);
    for (const CompactText& held : {made[0], made[1], copy, assigned, moveBuilt}) {
      EXPECT_EQ(held.View(), text);
      EXPECT_EQ(held.size(), length);
      EXPECT_EQ(held.empty(), length == 0);
    }
  }
}

TEST(CompactText, ComparesAsItsText) {
  const std::string kept = Distinct(40);
  const std::string keptLonger = Distinct(41);
  const struct {
    std::string_view a;
    std::string_view b;
  } pairs[] = {
      {"", ""},           {"", "a"},     {"638390880000000000", "638391744000000000"},
      {"abc", "abd"},     {"abc", "ab"}, {std::string_view("a\0b", 3), "a"},
      {kept, keptLonger}, {kept, "A"},
  };
  for (const auto& pair : pairs) {
    const CompactText a(pair.a);
    const CompactText b(pair.b);
    EXPECT_EQ(a == b, pair.a == pair.b) << pair.a << " " << pair.b;
    EXPECT_EQ(a == pair.b, pair.a == pair.b) << pair.a << " " << pair.b;
    EXPECT_EQ(a <=> b, pair.a <=> pair.b) << pair.a << " " << pair.b;
    EXPECT_EQ(b <=> a, pair.b <=> pair.a) << pair.a << " " << pair.b;
  }
}

}  // namespace
}  // namespace tidewell::platform

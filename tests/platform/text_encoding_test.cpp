#include "platform/text_encoding.h"

#include <string>

#include <gtest/gtest.h>

namespace tidewell::platform {
namespace {

// The test vectors of RFC 4648, section 10.
TEST(TextEncodingTest, Base64MatchesTheStandardVectorsBothWays) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes) << text;
  }
}

TEST(TextEncodingTest, Base64KeepsEveryByteAndUsesTheStandardAlphabet) {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  const std::string text = EncodeBase64(bytes);
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(EncodeBase64("\xfb\xff"), "+/8=");
  EXPECT_EQ(DecodeBase64(text), bytes);
}

TEST(TextEncodingTest, DecodingRefusesAnythingButStrictBase64) {
  for (const std::string text : {
           "Zm9v YmFy",   // a space inside
           "Zm9vYmFy\n",  // a line break at the end
           " Zm9v",       // a space in front
           "Zg",          // padding missing
           "Zg=",         // padding short
           "Zg===",       // padding too long
           "Zm8=Zm8=",    // text after the padding
           "Zm9v*mFy",    // outside the alphabet
           "Zm9-YmFy",    // the URL-safe alphabet
           "Zh==",        // bits beyond the last byte set
           "Z",           // a lone character
       })
    EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
}

TEST(TextEncodingTest, Utf8ValidityFollowsTheStandard) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain text", true},
      {"Ünïcødé 中文 🐰", true},
      {std::string("a\0b", 3), true},
      {"\xff", false},              // never a UTF-8 byte
      {"\xc3", false},              // a sequence cut short
      {"\xc0\xaf", false},          // an overlong slash
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
      {"ok\x80", false},            // a stray continuation byte
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
}

}  // namespace
}  // namespace tidewell::platform

#include "platform/text_encoding.h"

#include <sodium.h>

#include <climits>

#include <unicode/ustring.h>

namespace tidewell::platform {

std::string EncodeBase64(std::string_view bytes) {
  constexpr int VARIANT = sodium_base64_VARIANT_ORIGINAL;
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), VARIANT), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    VARIANT);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  // Every four characters hold at most three bytes.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  // No characters to skip and no end pointer: anything but a whole, padded text fails.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

bool IsValidUtf8(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t units = 0;
  // Measuring only: a well-formed text reports the buffer as too small.
  u_strFromUTF8(nullptr, 0, &units, bytes.data(), static_cast<std::int32_t>(bytes.size()), &status);
  return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

}  // namespace tidewell::platform

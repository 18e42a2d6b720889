/*
 * Runs the text through Nettle's SHA-256 in one pass and writes the digest out as hexadecimal.
 */
#include "platform/sha256.h"

#include <nettle/sha2.h>

#include <array>

#include <fmt/format.h>

namespace tidewell::platform {

std::string Sha256Hex(std::string_view data) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  std::string hex;
  hex.reserve(digest.size() * 2);
  // The zero padding keeps two digits for each byte, so 10 becomes "0a" and the length stays
  // fixed.
  for (const std::uint8_t byte : digest) fmt::format_to(std::back_inserter(hex), "{:02x}", byte);
  return hex;
}

}  // namespace tidewell::platform

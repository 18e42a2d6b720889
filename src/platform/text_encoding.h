// Base64 and UTF-8 checks for texts that travel outside the app, such as a
// saved game carried over the clipboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tidewell::platform {

// Standard Base64 (RFC 4648 alphabet, with padding, no line breaks).
std::string EncodeBase64(std::string_view bytes);
// The bytes of strict standard Base64: only the alphabet, the right padding
// and no stray characters (spaces and line breaks included); none otherwise.
std::optional<std::string> DecodeBase64(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

}  // namespace tidewell::platform

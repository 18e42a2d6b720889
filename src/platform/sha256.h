// SHA-256 of a text, to name a text in the log without writing it there.
#pragma once

#include <string>
#include <string_view>

namespace tidewell::platform {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view data);

}  // namespace tidewell::platform

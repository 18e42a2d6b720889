// Small files private to the user (mode 0600 from the first byte), replaced
// whole: a crash leaves the old text or the new one, never a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tidewell::platform {

// Writes `text` beside `path` and renames it over; false when the disk refused.
bool WritePrivateFile(const std::filesystem::path& path, std::string_view text);

// The file's text, and the file gone; none when there was no file.
std::optional<std::string> TakePrivateFile(const std::filesystem::path& path);

}  // namespace tidewell::platform

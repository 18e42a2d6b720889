/*
 * Searches the kept entries for a piece of text, case-sensitively; an empty log contains nothing,
 * not even empty text.
 */
#include "support/memory_log.h"

#include <algorithm>

namespace tidewell::platform {

bool MemoryLog::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
}

}  // namespace tidewell::platform

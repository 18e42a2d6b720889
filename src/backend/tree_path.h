// Database paths: segments joined by "/". A segment is 1 to 128 bytes of
// printable text without ".", "#", "$", "[", "]", quotes, backslashes or "/"; a path has at most
// 32 segments. Anything else is refused before it reaches storage or rules.
#pragma once

#include <string>
#include <vector>

namespace tidewell::backend {

using TreePath = std::vector<std::string>;

// Throws BackendError(INVALID_DATA) for a malformed path; "" is the root.
TreePath ParsePath(const std::string& path);
std::string JoinPath(const TreePath& path);

}  // namespace tidewell::backend

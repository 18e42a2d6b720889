/*
 * Turns path text into checked segments and back. ParsePath cuts at each "/" and throws at the
 * first bad segment, so a caller gets a whole path or none.
 */
#include "backend/tree_path.h"

#include "backend/backend_error.h"

namespace tidewell::backend {

namespace {
constexpr std::size_t MAX_SEGMENTS = 32;
constexpr std::size_t MAX_SEGMENT_BYTES = 128;

bool ValidSegment(const std::string& segment) {
  if (segment.empty() || segment.size() > MAX_SEGMENT_BYTES) return false;
  for (const unsigned char c : segment) {
    // Compared as unsigned, so the bytes of UTF-8 characters, 0x80 and up, pass.
    if (c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '"' || c == '\\') return false;
  }
  return true;
}
}  // namespace

TreePath ParsePath(const std::string& path) {
  TreePath segments;
  if (path.empty()) return segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!ValidSegment(segment)) throw BackendError(platform::OnlineErrorCode::INVALID_DATA, "malformed path: " + path);
    segments.push_back(std::move(segment));
    if (segments.size() > MAX_SEGMENTS) throw BackendError(platform::OnlineErrorCode::INVALID_DATA, "path too deep");
    if (slash == std::string::npos) return segments;
    // For "a/" this sets start to 2, the text's end; the next segment is then empty and refused,
    // as in "a//b".
    start = slash + 1;
  }
}

std::string JoinPath(const TreePath& path) {
  std::string joined;
  for (const std::string& segment : path) joined += (joined.empty() ? "" : "/") + segment;
  return joined;
}

}  // namespace tidewell::backend

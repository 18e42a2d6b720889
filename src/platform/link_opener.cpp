/*
 * Judges a link by its bytes alone, without parsing the host or path.
 */
#include "platform/link_opener.h"

#include <algorithm>

namespace tidewell::platform {

bool IsWebLink(std::string_view url) {
  std::string_view rest = url;
  for (std::string_view scheme : {"https://", "http://"})
    if (rest.starts_with(scheme)) rest.remove_prefix(scheme.size());
  const bool web = rest.size() < url.size() && !rest.empty();
  const bool plain = std::ranges::none_of(url, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
  return web && plain;
}

}  // namespace tidewell::platform

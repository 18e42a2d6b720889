#include "app/account_link.h"

#include <algorithm>

namespace tidewell {

namespace {
constexpr std::string_view PREFIX = "tidewell://account/";

bool IsTokenText(const std::string& token) {
  return !token.empty() && std::all_of(token.begin(), token.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}
}  // namespace

std::optional<AccountLink> AccountLink::Parse(const std::string& url) {
  if (!url.starts_with(PREFIX)) return std::nullopt;
  const std::string rest = url.substr(PREFIX.size());
  const std::size_t query = rest.find("?token=");
  if (query == std::string::npos) return std::nullopt;
  const std::string action = rest.substr(0, query);
  const std::string token = rest.substr(query + 7);
  if (!IsTokenText(token)) return std::nullopt;
  if (action == "verify") return AccountLink{Kind::VERIFY, token};
  if (action == "reset") return AccountLink{Kind::RESET, token};
  return std::nullopt;
}

}  // namespace tidewell

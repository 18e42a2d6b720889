/*
 * Splits an account link into an action and a token, refusing whatever does not match exactly, so
 * a caller gets a complete link or nothing.
 */
#include "app/account_link.h"

#include <algorithm>
#include <cctype>

namespace tidewell {

namespace {
bool IsTokenText(const std::string& token) {
  return !token.empty() && std::all_of(token.begin(), token.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}
}  // namespace

std::optional<AccountLink> AccountLink::Parse(const std::string& url, std::string_view base) {
  if (base.empty() || !url.starts_with(base)) return std::nullopt;
  const std::string rest = url.substr(base.size());
  const std::size_t query = rest.find("?token=");
  if (query == std::string::npos) return std::nullopt;
  const std::string action = rest.substr(0, query);
  // The 7 skips "?token=": in "verify?token=ab1" the query starts at 6, so the token is "ab1".
  const std::string token = rest.substr(query + 7);
  if (!IsTokenText(token)) return std::nullopt;
  if (action == "verify") return AccountLink{Kind::VERIFY, token};
  if (action == "reset") return AccountLink{Kind::RESET, token};
  return std::nullopt;
}

}  // namespace tidewell

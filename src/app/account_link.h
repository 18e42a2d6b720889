// The links of the online service's e-mails (the link base, by default
// "tidewell://account/", then "verify?token=..." or "reset?token=..."),
// opened in the app with `tidewell --open-link URL`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tidewell {

struct AccountLink {
  enum class Kind { VERIFY, RESET };
  Kind kind;
  std::string token;

  // None for anything but a link under `base` with an action and a token.
  static std::optional<AccountLink> Parse(const std::string& url, std::string_view base);
};

}  // namespace tidewell

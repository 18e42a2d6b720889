// The links of the online service's e-mails ("tidewell://account/verify?token=..."
// and ".../reset?token=..."), opened in the app with `tidewell --open-link URL`.
#pragma once

#include <optional>
#include <string>

namespace tidewell {

struct AccountLink {
  enum class Kind { VERIFY, RESET };
  Kind kind;
  std::string token;

  // None for anything but an account link with a token.
  static std::optional<AccountLink> Parse(const std::string& url);
};

}  // namespace tidewell

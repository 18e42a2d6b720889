/*
 * Runs a table of links through AccountLink::Parse, each with its own base, and checks that a link
 * is either refused or yields the expected kind and token.
 */
#include "app/account_link.h"

#include <gtest/gtest.h>

namespace tidewell {
namespace {

TEST(AccountLinkTest, OnlyLinksUnderTheConfiguredBaseWithAnActionAndATokenAreOurs) {
  using Kind = AccountLink::Kind;
  struct Case {
    std::string_view url, base;
    // No value means that Parse must refuse the link; `token` is then not compared.
    std::optional<Kind> kind;
    std::string_view token;
  };
  // The refused rows include a foreign base, the action "delete", a missing token and one
  // containing slashes and dots, while letters, digits, "-" and "_" pass.
  const Case cases[] = {
      {"tidewell://account/verify?token=Ab-9_z", "tidewell://account/", Kind::VERIFY, "Ab-9_z"},
      {"tidewell://account/reset?token=xyz", "tidewell://account/", Kind::RESET, "xyz"},
      {"https://tidewell.app/a/reset?token=xyz", "https://tidewell.app/a/", Kind::RESET, "xyz"},
      {"tidewell://account/reset?token=xyz", "https://tidewell.app/a/", std::nullopt, ""},  // another base
      {"tidewell://account/delete?token=xyz", "tidewell://account/", std::nullopt, ""},
      {"tidewell://account/reset?token=", "tidewell://account/", std::nullopt, ""},
      {"tidewell://account/reset?token=a/../b", "tidewell://account/", std::nullopt, ""},
      {"tidewell://account/reset", "tidewell://account/", std::nullopt, ""},
      {"tidewell://account/reset?token=xyz", "", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto link = AccountLink::Parse(std::string(c.url), c.base);
    // Ends the test on a mismatch, so that `*c.kind` below is read only when it holds a value.
    ASSERT_EQ(link.has_value(), c.kind.has_value()) << c.url << " under " << c.base;
    if (!link) continue;
    EXPECT_EQ(link->kind, *c.kind) << c.url;
    EXPECT_EQ(link->token, c.token) << c.url;
  }
}

}  // namespace
}  // namespace tidewell

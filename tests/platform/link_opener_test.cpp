#include "platform/link_opener.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/xdg_link_opener.h"

namespace tidewell::platform {
namespace {

// Only web pages reach the browser opener; nothing can pass as one of its options or a local file.
TEST(LinkOpenerTest, OnlyPlainWebAddressesAreLinks) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"https://tidewell.app/help", true},
      {"http://example.org/a?b=c&d=e", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"HTTPS://example.org", false},
      {"", false},
  };
  for (const auto& [url, web] : cases) EXPECT_EQ(IsWebLink(url), web) << url;
}

TEST(LinkOpenerTest, DesktopOpenerRefusesWhatIsNotAWebLink) {
  XdgLinkOpener opener;
  for (const char* url : {"file:///etc/passwd", "-v", "https://a b"})
    EXPECT_THROW(opener.Open(url), std::runtime_error) << url;
}

}  // namespace
}  // namespace tidewell::platform

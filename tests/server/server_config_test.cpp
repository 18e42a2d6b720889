/*
 * Feeds ParseConfig command lines and small JSON files written to a temporary folder, then checks
 * the resulting settings or the reason for the refusal. Values come from defaults, then the file,
 * then the flags, the later source winning. The SMTP password is kept out of the settings and is
 * fetched separately by SmtpPassword.
 */
#include "server/server_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tidewell::server {
namespace {

TEST(ServerConfigTest, FlagsOverTheFileGiveTheSettings) {
  testing::TempDir dir("tidewell-config");
  const auto file = dir.Path() / "server.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before ParseConfig reads it.
  std::ofstream(file) << R"({"database":"/var/lib/tidewell/b.sqlite","listen":"0.0.0.0:9000","cert":"c.pem",
    "key":"k.pem","smtp":{"host":"mail.example.com","port":465,"user":"robot","passwordFile":"/etc/pw"},
    "rateLimits":{"signInPerClient":[300,60]}})";
  const ServerConfig config = ParseConfig({"--config", file.string(), "--database", "postgresql:///tidewell",
                                           "--threads", "12", "--smtp-no-starttls"});
  EXPECT_EQ(config.database, "postgresql:///tidewell");
  EXPECT_EQ(config.host, "0.0.0.0");
  EXPECT_EQ(config.port, 9000);
  EXPECT_TRUE(config.Tls());
  EXPECT_EQ(config.threads, 12);
  EXPECT_EQ(config.smtp.host, "mail.example.com");
  EXPECT_EQ(config.smtp.port, 465);
  EXPECT_EQ(config.smtp.user, "robot");
  EXPECT_FALSE(config.smtp.startTls);
  EXPECT_EQ(config.smtp.passwordFile, "/etc/pw");
  EXPECT_EQ(config.limits.signInPerClient.count, 300);
  EXPECT_EQ(config.limits.signInPerClient.seconds, 60);
  // The file names only signInPerClient, so the other limit must keep its default rather than
  // become zero.
  EXPECT_EQ(config.limits.signInPerAccount.count, backend::RateLimits{}.signInPerAccount.count);
}

TEST(ServerConfigTest, SettingsThatDoNotFitAreRefusedWithTheReason) {
  testing::TempDir dir("tidewell-config");
  const auto withPassword = dir.Path() / "password.json";
  std::ofstream(withPassword) << R"({"database":"x.sqlite","smtp":{"host":"h","password":"hunter2"}})";
  const auto badLimit = dir.Path() / "limit.json";
  std::ofstream(badLimit) << R"({"database":"x.sqlite","rateLimits":{"signInPerClient":[0,60]}})";
  const auto notJson = dir.Path() / "broken.json";
  std::ofstream(notJson) << "database = x";
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;
  };
  // The host 127.0.0.1.example.com begins like a loopback address but is a name, so a check of the
  // prefix alone would not pass this case.
  const Case cases[] = {
      {{"--listen", "127.0.0.1:8080"}, "no database"},
      {{"--database", "x.sqlite", "--listen", "0.0.0.0:8080"}, "only on the loopback"},
      {{"--database", "x.sqlite", "--listen", "[::]:8080"}, "only on the loopback"},
      {{"--database", "x.sqlite", "--listen", "127.0.0.1.example.com:8080"}, "only on the loopback"},
      {{"--database", "x.sqlite", "--cert", "c.pem"}, "both --cert and --key"},
      {{"--database", "x.sqlite", "--listen", "127.0.0.1:http"}, "positive number"},
      {{"--database", "x.sqlite", "--threads", "0"}, "positive number"},
      {{"--database"}, "needs a value"},
      {{"--database", "x.sqlite", "--verbose", "yes"}, "unknown flag"},
      {{"--config", withPassword.string()}, "holds no passwords"},
      {{"--config", notJson.string()}, "not a JSON object"},
      {{"--config", badLimit.string()}, "is [count, seconds]"},
      {{"--config", (dir.Path() / "missing.json").string()}, "cannot read"},
  };
  for (const Case& c : cases) {
    try {
      ParseConfig(c.arguments);
      // Reached only when nothing was thrown. An exception of a type other than invalid_argument
      // is not caught here and fails the test by itself.
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const std::invalid_argument& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(c.reason), std::string::npos) << refusal.what();
    }
  }
  // The brackets only separate the IPv6 address from the port and are not part of the host. It is
  // also accepted without a certificate, being loopback.
  EXPECT_EQ(ParseConfig({"--database", "x.sqlite", "--listen", "[::1]:8080"}).host, "::1");
}

TEST(ServerConfigTest, TheSmtpPasswordComesFromItsFileOrTheEnvironment) {
  testing::TempDir dir("tidewell-config");
  SmtpConfig smtp;
  ::unsetenv("TIDEWELL_SMTP_PASSWORD");
  // The variable is cleared first, as one inherited from the shell would otherwise supply a
  // password here.
  EXPECT_FALSE(SmtpPassword(smtp));
  ::setenv("TIDEWELL_SMTP_PASSWORD", "from-env", 1);
  EXPECT_EQ(SmtpPassword(smtp), "from-env");
  smtp.passwordFile = dir.Path() / "pw";
  std::ofstream(smtp.passwordFile) << "from-file\r\nignored\n";
  // The variable is still set to "from-env", so this shows that the file wins. Only its first line
  // counts, without the carriage return.
  EXPECT_EQ(SmtpPassword(smtp), "from-file");
  ::unsetenv("TIDEWELL_SMTP_PASSWORD");
}

}  // namespace
}  // namespace tidewell::server

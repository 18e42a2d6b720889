/*
 * Builds the settings in layers: the defaults, then the configuration file, then the flags, each
 * overwriting what came before. The result is checked as a whole at the end, since a certificate
 * may come from the file and its key from a flag. Refusals are thrown as std::invalid_argument,
 * which main answers with the usage text. The SMTP password is not part of the settings:
 * SmtpPassword reads it when the mailer is made.
 */
#include "server/server_config.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/online_http.h"

namespace tidewell::server {

namespace {
using nlohmann::json;

// Being noreturn, it lets the code after a failed test go on without an else branch.
[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument(why); }

// The whole text must be a number. For "30s" stoi stops after 2 of 3 characters, so it is refused;
// "abc" and a value too large for int make stoi throw, which leaves used at 0 and is refused the
// same way.
int Number(const std::string& flag, const std::string& text, int least = 1) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || value < least) Refuse(flag + " takes a positive number, not \"" + text + "\"");
  return value;
}

// "host:port", "[v6]:port" or ":port".
void SetListen(ServerConfig& config, const std::string& listen) {
  // The last colon is the separator, as an IPv6 address has colons of its own: "[::1]:8443" splits
  // into "[::1]" and "8443", and the brackets are then removed.
  const std::size_t colon = listen.rfind(':');
  if (colon == std::string::npos) Refuse("--listen takes HOST:PORT, not \"" + listen + "\"");
  std::string host = listen.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  // ":9000" changes the port and keeps the host set so far.
  if (!host.empty()) config.host = host;
  config.port = Number("--listen", listen.substr(colon + 1), 0);  // 0: any free port
}

void ApplyLimits(backend::RateLimits& limits, const json& given) {
  // Maps each JSON key to the field it sets. The pointers lead into the caller's limits, so a
  // limit the file does not name keeps its value. A new limit needs an entry here to be accepted.
  const std::pair<const char*, backend::RateLimit*> named[] = {
      {"signUpPerClient", &limits.signUpPerClient},
      {"signInPerAccount", &limits.signInPerAccount},
      {"signInPerClient", &limits.signInPerClient},
      {"resetPerAccount", &limits.resetPerAccount},
      {"resetPerClient", &limits.resetPerClient},
      {"verificationMailPerAccount", &limits.verificationMailPerAccount},
      {"writesPerAccount", &limits.writesPerAccount},
      {"writesPerClient", &limits.writesPerClient},
  };
  for (const auto& [name, value] : given.items()) {
    const auto found = std::find_if(std::begin(named), std::end(named), [&](const auto& n) { return name == n.first; });
    // A misspelt name stops the start instead of quietly leaving the default in force.
    if (found == std::end(named)) Refuse("unknown rate limit " + name);
    // The shape is tested before the values are read. [30, 600] passes; [30], [0, 600] and [1.5,
    // 600] are refused.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer() ||
        value[0].get<int>() < 1 || value[1].get<std::int64_t>() < 1)
      Refuse("the rate limit " + name + " is [count, seconds]");
    *found->second = {value[0].get<int>(), value[1].get<std::int64_t>()};
  }
}

// Each value() call names the current setting as its fallback, so an absent key changes nothing. A
// key with the wrong type throws a json::exception, which the handler below turns into a refusal
// that names the file.
void ApplyFile(ServerConfig& config, const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) Refuse("cannot read the configuration file " + file.string());
  // With exceptions off, a syntax error gives a discarded value. That is not an object, so the
  // next test catches both broken JSON and JSON of another kind.
  const json settings = json::parse(in, nullptr, false);
  if (!settings.is_object()) Refuse("the configuration file " + file.string() + " is not a JSON object");
  try {
    config.database = settings.value("database", config.database);
    // The settings are const, and operator[] on a const json must not be given an absent key, so
    // contains() goes first.
    if (settings.contains("listen")) SetListen(config, settings["listen"].get<std::string>());
    config.certFile = settings.value("cert", config.certFile.string());
    config.keyFile = settings.value("key", config.keyFile.string());
    config.outbox = settings.value("outbox", config.outbox.string());
    config.linkBase = settings.value("linkBase", config.linkBase);
    config.blocklist = settings.value("blocklist", config.blocklist.string());
    config.threads = settings.value("threads", config.threads);
    config.readTimeoutSeconds = settings.value("readTimeoutSeconds", config.readTimeoutSeconds);
    // The write time-out, the body size and the rate limits have no flag; the file is the one
    // place to change them.
    config.writeTimeoutSeconds = settings.value("writeTimeoutSeconds", config.writeTimeoutSeconds);
    config.maxBodyBytes = settings.value("maxBodyBytes", config.maxBodyBytes);
    // Looks at the top level and inside "smtp". The refusal is a std::invalid_argument, not a
    // json::exception, so it passes the handler below unchanged.
    if (settings.contains("password") || (settings.contains("smtp") && settings["smtp"].contains("password")))
      Refuse("the configuration file holds no passwords: use smtp.passwordFile or TIDEWELL_SMTP_PASSWORD");
    if (settings.contains("rateLimits")) ApplyLimits(config.limits, settings["rateLimits"]);
    if (const auto smtp = settings.find("smtp"); smtp != settings.end()) {
      config.smtp.host = smtp->value("host", config.smtp.host);
      config.smtp.port = smtp->value("port", config.smtp.port);
      config.smtp.startTls = smtp->value("startTls", config.smtp.startTls);
      config.smtp.user = smtp->value("user", config.smtp.user);
      config.smtp.passwordFile = smtp->value("passwordFile", config.smtp.passwordFile.string());
      config.smtp.from = smtp->value("from", config.smtp.from);
    }
  } catch (const json::exception& wrongType) {
    Refuse("the configuration file " + file.string() + ": " + wrongType.what());
  }
}

void Check(const ServerConfig& config) {
  if (config.database.empty()) Refuse("no database: give --database postgresql://... or a SQLite file");
  // Comparing the two tests for inequality finds exactly the case where one file is given without
  // the other. After this line both are set or neither is, which is why Tls() can look at the
  // certificate alone.
  if (config.certFile.empty() != config.keyFile.empty()) Refuse("HTTPS needs both --cert and --key");
  if (!config.Tls() && !platform::online_http::IsLoopbackHost(config.host))
    Refuse("plain HTTP listens only on the loopback: give --cert and --key to listen on " + config.host);
  // Numbers from the file do not go through Number, so they are tested here.
  if (config.threads <= 0 || config.readTimeoutSeconds <= 0 || config.writeTimeoutSeconds <= 0)
    Refuse("threads and time-outs are positive");
}
}  // namespace

// Kept by hand: a flag added to ParseConfig must be added here too.
std::string Usage() {
  return "usage: tidewell-server [--config FILE] [--database postgresql://...|FILE] [--listen HOST:PORT]\n"
         "                       [--cert FILE --key FILE] [--outbox FOLDER] [--link-base URL] [--blocklist FILE]\n"
         "                       [--threads N] [--read-timeout SECONDS]\n"
         "                       [--smtp-host HOST] [--smtp-port PORT] [--smtp-no-starttls] [--smtp-user USER]\n"
         "                       [--smtp-password-file FILE] [--smtp-from ADDRESS]\n"
         "The SMTP password is read from --smtp-password-file or TIDEWELL_SMTP_PASSWORD.\n"
         "Without --cert and --key the server speaks plain HTTP, and only on the loopback.\n";
}

ServerConfig ParseConfig(const std::vector<std::string>& arguments) {
  ServerConfig config;
  // A pass of its own, so flags win wherever they stand: "--threads 8 --config f" gives 8 threads
  // whatever f says. Several files are applied in order, the later over the earlier.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "--config") ApplyFile(config, arguments[i + 1]);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    // The one flag without a value, so it is handled before the next argument is taken as one.
    if (flag == "--smtp-no-starttls") {
      config.smtp.startTls = false;
      continue;
    }
    // Reached by the last argument when no value follows: "--key" is told that it needs a value, a
    // bare word that it is unknown.
    if (i + 1 >= arguments.size()) Refuse(flag.starts_with("--") ? flag + " needs a value" : "unknown argument " + flag);
    const std::string& value = arguments[++i];
    if (flag == "--config") continue;  // read before the other flags
    if (flag == "--database") {
      config.database = value;
    } else if (flag == "--listen") {
      SetListen(config, value);
    } else if (flag == "--cert") {
      config.certFile = value;
    } else if (flag == "--key") {
      config.keyFile = value;
    } else if (flag == "--outbox") {
      config.outbox = value;
    } else if (flag == "--link-base") {
      config.linkBase = value;
    } else if (flag == "--blocklist") {
      config.blocklist = value;
    } else if (flag == "--threads") {
      config.threads = Number(flag, value);
    } else if (flag == "--read-timeout") {
      config.readTimeoutSeconds = Number(flag, value);
    } else if (flag == "--smtp-host") {
      config.smtp.host = value;
    } else if (flag == "--smtp-port") {
      config.smtp.port = Number(flag, value);
    } else if (flag == "--smtp-user") {
      config.smtp.user = value;
    } else if (flag == "--smtp-password-file") {
      config.smtp.passwordFile = value;
    } else if (flag == "--smtp-from") {
      config.smtp.from = value;
    } else {
      Refuse("unknown flag " + flag);
    }
  }
  Check(config);
  return config;
}

// A password file, when named, is the sole source: if it cannot be read the start is refused, with
// no fallback to the environment.
std::optional<std::string> SmtpPassword(const SmtpConfig& smtp) {
  if (!smtp.passwordFile.empty()) {
    std::ifstream in(smtp.passwordFile);
    std::string password;
    // getline fails on an empty file, which is refused; a file whose first line is blank gives an
    // empty password.
    if (!in || !std::getline(in, password)) Refuse("cannot read the SMTP password file " + smtp.passwordFile.string());
    // getline removes the line feed only, so a file with CRLF line ends would leave a carriage
    // return in the password.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return password;
  }
  // A variable that is set but empty gives an empty password, not none.
  if (const char* password = std::getenv("TIDEWELL_SMTP_PASSWORD")) return std::string(password);
  return std::nullopt;
}

}  // namespace tidewell::server

// The server's settings: a JSON configuration file, and command-line flags
// over it. Secrets never sit on the command line: the SMTP password comes
// from a file or the environment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backend/rate_limiter.h"

namespace tidewell::server {

struct SmtpConfig {
  std::string host;  // empty: mail goes to the outbox folder
  int port = 587;
  bool startTls = true;
  std::string user;
  std::filesystem::path passwordFile;  // else TIDEWELL_SMTP_PASSWORD
  std::string from = "Tidewell <no-reply@tidewell.invalid>";
};

struct ServerConfig {
  std::string database;   // a SQLite file, or postgresql://...
  std::string host = "127.0.0.1";
  int port = 8443;  // 0: any free port, named in the log
  std::filesystem::path certFile;  // both set: HTTPS
  std::filesystem::path keyFile;
  std::filesystem::path outbox = "outbox";
  std::string linkBase = "tidewell://account/";
  std::filesystem::path blocklist;  // one name fragment a line
  int threads = 32;
  int readTimeoutSeconds = 5;   // a client that sends nothing for this long is dropped
  int writeTimeoutSeconds = 5;
  std::size_t maxBodyBytes = (4u << 20) + (64u << 10);
  SmtpConfig smtp;
  // "rateLimits": {"signInPerClient": [30, 600], ...}: a client is a remote
  // address, so many users behind one address may need more.
  backend::RateLimits limits;

  bool Tls() const { return !certFile.empty(); }
};

// The flags, for --help.
std::string Usage();

// Reads --config FILE first, then the other flags. Throws std::invalid_argument
// with the reason for an unknown flag, a missing value, a malformed file, or
// settings that do not fit together (plain HTTP off the loopback, a cert
// without a key, no database).
ServerConfig ParseConfig(const std::vector<std::string>& arguments);

// The SMTP password: the file's first line, else the environment; none when neither is set.
std::optional<std::string> SmtpPassword(const SmtpConfig& smtp);

}  // namespace tidewell::server

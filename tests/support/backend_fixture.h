// A fresh online service on fresh data of a store (a temporary file by default), with a clock the test moves,
// mail kept in memory and cheap password hashing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/service.h"
#include "support/http_front.h"
#include "support/store_fixture.h"
#include "support/temp_dir.h"

namespace tidewell::testing {

class RecordingMailer final : public backend::Mailer {
 public:
  void Send(const backend::Mail& mail) override { sent.push_back(mail); }
  // The token of the last link mailed to the address.
  std::string LastLinkToken(const std::string& to) const;
  std::vector<backend::Mail> sent;
};

struct SignedIn {
  std::string token;
  std::string userId;
  std::string email;
};

// How the fixture's calls reach the service: directly, or through the
// server's HTTP API on the loopback.
enum class Route { DIRECT, HTTP };

class BackendFixture {
 public:
  explicit BackendFixture(StoreKind kind = StoreKind::SQLITE, backend::RateLimits limits = {},
                          std::vector<std::string> blocklist = {"badword", "b.d"}, Route route = Route::DIRECT);

  platform::OnlineResponse Call(const std::string& operation, const std::string& path, const std::string& body,
                                const std::string& token = "", const std::string& client = "test");
  // Signs an account up; verified through its mailed link when asked.
  SignedIn SignUp(const std::string& email, bool verified = true, const std::string& password = "secret1");
  // Reads the node as `token`'s user; the response body.
  nlohmann::json Read(const std::string& path, const std::string& token, const nlohmann::json& options = {});

  TempDir dir{"tidewell-backend"};
  FreshData data;
  std::int64_t now = 1'800'000'000;  // seconds since 1970
  RecordingMailer mailer;
  backend::ServiceOptions options;
  backend::Service service;  // also the administrator's access
  std::unique_ptr<HttpFront> http;  // the route of the calls when set
};

}  // namespace tidewell::testing

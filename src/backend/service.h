// The online service: accounts, sessions and the JSON tree with its access
// rules, answering one request at a time. Each request is one transaction of
// the service's store, so several processes (or a server's workers, each with
// a Service of its own) may share the data.
//
// Operations (request body -> response body, all JSON):
//   status                          -> {}                 the service is up and its file usable
//   signUp    {"email","password"}  -> {"token","user"}   signed in, not verified
//   signIn    {"email","password"}  -> {"token","user"}
//   signOut   (token)               -> {}
//   user      (token)               -> {"user"}
//   sendVerification (token)        -> {}
//   sendReset {"email"}             -> {}                 the same answer for unknown addresses
//   verifyEmail {"link"}            -> {"user"}           the token of a verification link
//   resetPassword {"link","password"} -> {}               ends every session of the account
//   read  path {"orderBy"?, "limitToLast"?} -> {"value"?} or, ordered, {"children":[[key, value], ...]}
//   write path <the value>          -> {}
// A "user" is {"userId","email","verified"}. A token that is sent must be a
// live session, else the answer is NOT_SIGNED_IN.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/access_rules.h"
#include "backend/accounts.h"
#include "backend/mailer.h"
#include "backend/rate_limiter.h"
#include "backend/store.h"
#include "backend/tree_store.h"
#include "platform/online_transport.h"

namespace tidewell::backend {

struct ServiceOptions {
  PasswordCost passwordCost = DefaultPasswordCost();
  RateLimits limits;
  std::vector<std::string> nameBlocklist;
  std::string linkBase = "tidewell://account/";  // + "verify?token=..." or "reset?token=..."
  std::function<std::int64_t()> now;              // seconds since 1970; default: the system clock
  std::size_t maxWriteBytes = 4 << 20;

  static PasswordCost DefaultPasswordCost();  // libsodium's interactive Argon2id limits
  static PasswordCost FastPasswordCost();     // its minimum: for tests only
};

class Service {
 public:
  // A new store is given an empty "banned" text.
  Service(std::unique_ptr<Store> store, Mailer& mailer, ServiceOptions options);

  // `client` names the caller for the per-client limits (a profile, an address).
  platform::OnlineResponse Handle(const platform::OnlineRequest& request, const std::string& client);

  // The administrator's access, past the rules: a node's JSON (none when it
  // holds nothing), and setting one (null removes it). Throws BackendError.
  std::optional<std::string> AdminGet(const std::string& path);
  void AdminSet(const std::string& path, const std::string& json);

 private:
  ServiceOptions options_;
  Mailer& mailer_;
  std::unique_ptr<Store> store_;
  TreeStore tree_;
  Accounts accounts_;
  RateLimiter limiter_;
  NameBlocklist blocklist_;
  AccessRules rules_;

  template <typename Work>
  auto InTransaction(bool writes, Work work);
  std::int64_t Now() const;
  nlohmann::json Dispatch(const platform::OnlineRequest& request, const nlohmann::json& body, const std::string& client);
  void CountAttempts(const platform::OnlineRequest& request, const nlohmann::json& body, const std::string& client);
  void MailLink(const Account& account, LinkPurpose purpose);
  nlohmann::json SignUpOrIn(const platform::OnlineRequest& request, const nlohmann::json& body,
                            const std::string& client);
};

}  // namespace tidewell::backend

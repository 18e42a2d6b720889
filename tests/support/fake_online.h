// Scriptable, recording stand-ins for the authentication service and the
// database, for tests of the client code. Both answer at once unless told to
// hold their answers; held tasks complete when the test calls Release().
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/auth.h"
#include "platform/online_database.h"

namespace tidewell::testing {

// Completion control shared by both fakes.
class FakeOnlineControl {
 public:
  // Keeps later tasks pending until Release().
  void HoldAnswers(bool hold) { hold_ = hold; }
  // The next call fails with this code (once).
  void FailNext(int code, std::string message = "scripted failure") { failNext_ = platform::OnlineError{code, message}; }
  void FailNext(platform::OnlineErrorCode code, std::string message = "scripted failure") {
    FailNext(static_cast<int>(code), std::move(message));
  }
  // Completes every held task in the order the calls were made.
  void Release();

  // Every call made, in order, e.g. "SignIn a@b.c", "Write users/u1/gameData".
  std::vector<std::string> calls;

 protected:
  template <typename T, typename Answer>
  platform::OnlineTask<T> Answered(std::string call, Answer answer);

 private:
  bool hold_ = false;
  std::optional<platform::OnlineError> failNext_;
  std::vector<std::function<void()>> held_;
};

class FakeAuth final : public platform::Auth, public FakeOnlineControl {
 public:
  // Adds an account as if made earlier; returns its user id.
  std::string AddAccount(const std::string& email, const std::string& password, bool verified);
  void SetVerified(const std::string& email, bool verified);
  // Signs the account in without a call, as a session kept from an earlier run.
  void SignInDirectly(const std::string& email);

  std::optional<platform::AuthUser> CurrentUser() const override { return current_; }
  platform::OnlineTask<platform::AuthUser> CreateUserWithEmailAndPassword(const std::string& email,
                                                                          const std::string& password) override;
  platform::OnlineTask<platform::AuthUser> SignInWithEmailAndPassword(const std::string& email,
                                                                      const std::string& password) override;
  void SignOut() override;
  platform::OnlineTask<platform::Done> SendEmailVerification() override;
  platform::OnlineTask<platform::Done> SendPasswordResetEmail(const std::string& email) override;
  platform::OnlineTask<platform::AuthUser> ReloadCurrentUser() override;
  // Links are the texts "verify " or "reset " + the address, as in `mails`.
  platform::OnlineTask<platform::Done> ApplyVerificationLink(const std::string& linkToken) override;
  platform::OnlineTask<platform::Done> ConfirmPasswordReset(const std::string& linkToken,
                                                            const std::string& newPassword) override;

  // Addresses mailed, in order: "verify a@b.c", "reset a@b.c".
  std::vector<std::string> mails;

 private:
  struct Account {
    std::string password;
    platform::AuthUser user;
  };
  std::map<std::string, Account> accounts_;  // by e-mail as given
  std::optional<platform::AuthUser> current_;
};

// The tree in memory, with no access rules (deny paths with Deny()).
class FakeDatabase final : public platform::OnlineDatabase, public FakeOnlineControl {
 public:
  // Reads and writes at or below this path fail with PERMISSION_DENIED.
  void Deny(const std::string& path) { denied_.push_back(path); }
  // Sets or reads a node directly, past calls and failures; absent: none.
  void Put(const std::string& path, const nlohmann::json& value);
  std::optional<nlohmann::json> Get(const std::string& path) const;

  platform::OnlineTask<platform::DataSnapshot> Read(const platform::DatabaseQuery& query) override;
  platform::OnlineTask<platform::Done> Write(const std::string& path, const std::string& json) override;

  // Every value written, with its path, in order (the JSON as sent).
  std::vector<std::pair<std::string, std::string>> writes;

 private:
  nlohmann::json root_ = nlohmann::json::object();
  std::vector<std::string> denied_;
  bool IsDenied(const std::string& path) const;
};

}  // namespace tidewell::testing

#include "online/online_calls.h"

#include "core/game.h"
#include "platform/services.h"

namespace tidewell::online {

namespace {

constexpr std::string_view NOT_CONNECTED = "this run has no online service";

template <typename T>
platform::OnlineTask<T> Unavailable() {
  platform::OnlineTask<T> task;
  task.Fail(platform::OnlineErrorCode::UNAVAILABLE, std::string(NOT_CONNECTED));
  return task;
}

class UnreachableAuth final : public platform::Auth {
 public:
  std::optional<platform::AuthUser> CurrentUser() const override { return std::nullopt; }
  platform::OnlineTask<platform::AuthUser> CreateUserWithEmailAndPassword(const std::string&,
                                                                          const std::string&) override {
    return Unavailable<platform::AuthUser>();
  }
  platform::OnlineTask<platform::AuthUser> SignInWithEmailAndPassword(const std::string&,
                                                                      const std::string&) override {
    return Unavailable<platform::AuthUser>();
  }
  void SignOut() override {}
  platform::OnlineTask<platform::Done> SendEmailVerification() override { return Unavailable<platform::Done>(); }
  platform::OnlineTask<platform::Done> SendPasswordResetEmail(const std::string&) override {
    return Unavailable<platform::Done>();
  }
  platform::OnlineTask<platform::AuthUser> ReloadCurrentUser() override { return Unavailable<platform::AuthUser>(); }
};

class UnreachableDatabase final : public platform::OnlineDatabase {
 public:
  platform::OnlineTask<platform::DataSnapshot> Read(const platform::DatabaseQuery&) override {
    return Unavailable<platform::DataSnapshot>();
  }
  platform::OnlineTask<platform::Done> Write(const std::string&, const std::string&) override {
    return Unavailable<platform::Done>();
  }
};

}  // namespace

platform::Auth& Auth() {
  static UnreachableAuth unreachable;
  platform::Auth* auth = game::Services().auth;
  return auth ? *auth : unreachable;
}

platform::OnlineDatabase& Database() {
  static UnreachableDatabase unreachable;
  platform::OnlineDatabase* database = game::Services().database;
  return database ? *database : unreachable;
}

std::optional<platform::AuthUser> CurrentUser() { return Auth().CurrentUser(); }

bool IsUnreachable(const platform::OnlineError& error) {
  return error.code == static_cast<int>(platform::OnlineErrorCode::UNAVAILABLE) ||
         error.code == static_cast<int>(platform::OnlineErrorCode::TIMED_OUT);
}

}  // namespace tidewell::online

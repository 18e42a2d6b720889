// The authentication service reached through an OnlineTransport. The session
// (its token and the user as last reported) is kept in a file of the profile
// (0600), so a user stays signed in across runs; the token is never logged.
// At start a kept session is checked with the service in the background: an
// ended session signs the user out, a changed verified flag is taken in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/auth.h"
#include "platform/main_thread_queue.h"
#include "platform/online_transport.h"

namespace tidewell::platform {

class ServiceAuth final : public Auth {
 public:
  ServiceAuth(OnlineTransport& transport, MainThreadQueue& mainThread, std::filesystem::path sessionFile);

  std::optional<AuthUser> CurrentUser() const override { return user_; }
  OnlineTask<AuthUser> CreateUserWithEmailAndPassword(const std::string& email, const std::string& password) override;
  OnlineTask<AuthUser> SignInWithEmailAndPassword(const std::string& email, const std::string& password) override;
  void SignOut() override;
  OnlineTask<Done> SendEmailVerification() override;
  OnlineTask<Done> SendPasswordResetEmail(const std::string& email) override;
  OnlineTask<AuthUser> ReloadCurrentUser() override;

  OnlineTask<Done> ApplyVerificationLink(const std::string& linkToken) override;
  OnlineTask<Done> ConfirmPasswordReset(const std::string& linkToken, const std::string& newPassword) override;

  // The token to send with database requests; empty when signed out.
  const std::string& SessionToken() const { return token_; }

 private:
  OnlineTransport& transport_;
  MainThreadQueue& mainThread_;
  std::filesystem::path sessionFile_;
  std::string token_;
  std::optional<AuthUser> user_;

  // Sends on the transport; `done` runs on the main thread with the answer.
  void Call(OnlineRequest request, std::function<void(const OnlineResponse&)> done);
  OnlineTask<AuthUser> OpenSession(const std::string& operation, const std::string& email,
                                   const std::string& password);
  OnlineTask<Done> Simple(OnlineRequest request);
  void Keep(std::string token, AuthUser user);
  void Forget();
  void LoadSession();
  void SaveSession() const;
};

}  // namespace tidewell::platform

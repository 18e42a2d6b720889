// The e-mail/password authentication service. One instance per run, used on
// the main thread only. Calls that reach the service return a task; failures
// carry an OnlineErrorCode (8: the address already has an account).
#pragma once

#include <optional>
#include <string>

#include "platform/online_task.h"

namespace tidewell::platform {

struct AuthUser {
  std::string userId;
  std::string email;
  bool isEmailVerified = false;
};

class Auth {
 public:
  virtual ~Auth() = default;

  // The signed-in user, or none. A user signed in during an earlier run is
  // still the current user at the next start, with the verified flag as the
  // service last reported it.
  virtual std::optional<AuthUser> CurrentUser() const = 0;

  // Creates the account; on success it is signed in, not yet verified, and is
  // the current user.
  virtual OnlineTask<AuthUser> CreateUserWithEmailAndPassword(const std::string& email,
                                                              const std::string& password) = 0;
  // On success that account is the current user (verified or not).
  virtual OnlineTask<AuthUser> SignInWithEmailAndPassword(const std::string& email, const std::string& password) = 0;
  // Immediate: afterwards there is no current user; the session is ended on
  // the service too and forgotten by this machine.
  virtual void SignOut() = 0;
  // Mails the current user a verification link. Fails with NOT_SIGNED_IN
  // when there is no current user.
  virtual OnlineTask<Done> SendEmailVerification() = 0;
  // Mails a reset link when the address has an account; succeeds alike when
  // it has none, so the answer tells nobody which addresses exist.
  virtual OnlineTask<Done> SendPasswordResetEmail(const std::string& email) = 0;
  // Asks the service for the current user again (the verified flag may have
  // changed through a link); on success CurrentUser() holds the answer.
  virtual OnlineTask<AuthUser> ReloadCurrentUser() = 0;

  // The links of the service's e-mails, opened in the app: a verification
  // link's token marks its address verified; a reset link's token sets a new
  // password and ends every session of the account. A token works once;
  // an unknown, used or expired one fails with INVALID_LINK.
  virtual OnlineTask<Done> ApplyVerificationLink(const std::string& linkToken) = 0;
  virtual OnlineTask<Done> ConfirmPasswordReset(const std::string& linkToken, const std::string& newPassword) = 0;
};

}  // namespace tidewell::platform

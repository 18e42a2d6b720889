/*
 * Turns account operations into named requests with a JSON body and settles the returned task from
 * the answer. Apart from the answer to a sign-out, which is dropped, answers pass through Call to
 * the main thread before they touch the session, so callers on that thread need no lock. token_
 * and user_ are set together by Keep or LoadSession and cleared together by Forget, and the
 * session file follows them. The callbacks hold this, so the object must outlive the requests it
 * has sent.
 */
#include "platform/service_auth.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/private_file.h"

namespace tidewell::platform {

namespace {
using nlohmann::json;

// Serves both the service's answers and the session file, which have the same "user" object. A
// missing field falls back to empty or false; a missing object means no user.
std::optional<AuthUser> UserFrom(const json& answer) {
  if (!answer.contains("user") || !answer["user"].is_object()) return std::nullopt;
  const json& user = answer["user"];
  return AuthUser{user.value("userId", ""), user.value("email", ""), user.value("verified", false)};
}

// Parses without throwing: a broken or empty body becomes {}, so callers find the keys they look
// for missing and fail the task in their usual way.
json ParsedBody(const OnlineResponse& response) {
  json body = json::parse(response.body, nullptr, false);
  return body.is_discarded() ? json::object() : body;
}
}  // namespace

ServiceAuth::ServiceAuth(OnlineTransport& transport, MainThreadQueue& mainThread, std::filesystem::path sessionFile)
    : transport_(transport), mainThread_(mainThread), sessionFile_(std::move(sessionFile)) {
  // Loading comes first because the check with the service needs the kept token. Until its answer
  // arrives, CurrentUser gives the user as last saved.
  LoadSession();
  if (!token_.empty()) ReloadCurrentUser();
}

void ServiceAuth::Call(OnlineRequest request, std::function<void(const OnlineResponse&)> done) {
  transport_.Send(std::move(request), [this, done = std::move(done)](OnlineResponse response) {
    // The response is moved into the posted closure because done runs later, when the transport's
    // callback has already returned.
    mainThread_.Post([done, response = std::move(response)] { done(response); });
  });
}

OnlineTask<AuthUser> ServiceAuth::OpenSession(const std::string& operation, const std::string& email,
                                              const std::string& password) {
  OnlineTask<AuthUser> task;
  const json body = {{"email", email}, {"password", password}};
  Call({operation, "", body.dump(), ""}, [this, task](const OnlineResponse& response) mutable {
    if (response.error != 0) return task.Fail(response.error, response.message);
    const json answer = ParsedBody(response);
    const std::optional<AuthUser> user = UserFrom(answer);
    // Both parts are needed before anything is kept, so an incomplete answer leaves the earlier
    // session as it was.
    if (!user || !answer.contains("token") || !answer["token"].is_string())
      return task.Fail(OnlineErrorCode::UNAVAILABLE, "the service gave no session");
    // Kept before the task completes, so code that continues from the task already finds the user
    // and token in place.
    Keep(answer["token"].get<std::string>(), *user);
    task.Complete(*user);
  });
  return task;
}

OnlineTask<AuthUser> ServiceAuth::CreateUserWithEmailAndPassword(const std::string& email,
                                                                 const std::string& password) {
  return OpenSession("signUp", email, password);
}

OnlineTask<AuthUser> ServiceAuth::SignInWithEmailAndPassword(const std::string& email, const std::string& password) {
  return OpenSession("signIn", email, password);
}

void ServiceAuth::SignOut() {
  // The token must be copied into the request before Forget clears it. The local session ends at
  // once, even if the service can't be reached.
  if (!token_.empty()) transport_.Send({"signOut", "", "{}", token_}, [](OnlineResponse) {});
  Forget();
}

OnlineTask<Done> ServiceAuth::Simple(OnlineRequest request) {
  OnlineTask<Done> task;
  Call(std::move(request), [task](const OnlineResponse& response) mutable {
    if (response.error != 0) return task.Fail(response.error, response.message);
    task.Complete(Done{});
  });
  return task;
}

OnlineTask<Done> ServiceAuth::SendEmailVerification() {
  if (token_.empty()) {
    OnlineTask<Done> task;
    task.Fail(OnlineErrorCode::NOT_SIGNED_IN, "nobody is signed in");
    return task;
  }
  return Simple({"sendVerification", "", "{}", token_});
}

OnlineTask<Done> ServiceAuth::SendPasswordResetEmail(const std::string& email) {
  return Simple({"sendReset", "", json{{"email", email}}.dump(), ""});
}

OnlineTask<Done> ServiceAuth::ApplyVerificationLink(const std::string& linkToken) {
  return Simple({"verifyEmail", "", json{{"link", linkToken}}.dump(), ""});
}

OnlineTask<Done> ServiceAuth::ConfirmPasswordReset(const std::string& linkToken, const std::string& newPassword) {
  return Simple({"resetPassword", "", json{{"link", linkToken}, {"password", newPassword}}.dump(), ""});
}

OnlineTask<AuthUser> ServiceAuth::ReloadCurrentUser() {
  OnlineTask<AuthUser> task;
  if (token_.empty()) {
    task.Fail(OnlineErrorCode::NOT_SIGNED_IN, "nobody is signed in");
    return task;
  }
  Call({"user", "", "{}", token_}, [this, task, sent = token_](const OnlineResponse& response) mutable {
    // Only a refusal of the token ends the session; an unreachable service leaves the user signed
    // in. The comparison protects a newer session: if "A" was sent and the user has since signed
    // in with "B", the refusal of "A" leaves "B" alone.
    if (response.error == static_cast<int>(OnlineErrorCode::NOT_SIGNED_IN) && token_ == sent) Forget();
    if (response.error != 0) return task.Fail(response.error, response.message);
    const std::optional<AuthUser> user = UserFrom(ParsedBody(response));
    if (!user) return task.Fail(OnlineErrorCode::UNAVAILABLE, "the service gave no user");
    if (token_ == sent) Keep(sent, *user);  // not if the user signed out or in meanwhile
    task.Complete(*user);
  });
  return task;
}

// Both members must be set before SaveSession, which writes from them and reads user_ without
// checking it.
void ServiceAuth::Keep(std::string token, AuthUser user) {
  token_ = std::move(token);
  user_ = std::move(user);
  SaveSession();
}

void ServiceAuth::Forget() {
  token_.clear();
  user_.reset();
  std::error_code ignored;
  // The error_code form doesn't throw, so signing out also works when no session file exists.
  std::filesystem::remove(sessionFile_, ignored);
}

// Both token and user must be readable before either member is set; otherwise the run starts
// signed out.
void ServiceAuth::LoadSession() {
  std::ifstream in(sessionFile_);
  if (!in) return;
  const json kept = json::parse(in, nullptr, false);
  if (kept.is_discarded() || !kept.contains("token") || !kept["token"].is_string()) return;
  const std::optional<AuthUser> user = UserFrom(kept);
  if (!user) return;
  token_ = kept["token"].get<std::string>();
  user_ = user;
}

void ServiceAuth::SaveSession() const {
  const json kept = {{"token", token_},
                     {"user", {{"userId", user_->userId}, {"email", user_->email}, {"verified", user_->isEmailVerified}}}};
  WritePrivateFile(sessionFile_, kept.dump());  // when the disk refuses, the session lasts for this run only
}

}  // namespace tidewell::platform

/*
 * Answers the client's account and database calls from memory. Each task-returning call passes
 * through Answered, which records it, picks up a scripted failure and either completes the task at
 * once or keeps it for Release. The work itself sits in the function handed to Answered, so it
 * runs when the task completes, not when the call is made. FakeAuth works on a map of accounts and
 * a separate copy of the signed-in user; FakeDatabase works on one JSON tree.
 */
#include "support/fake_online.h"

#include <algorithm>

#include "backend/tree_order.h"

namespace tidewell::testing {

using platform::AuthUser;
using platform::DataSnapshot;
using platform::Done;
using platform::OnlineErrorCode;
using platform::OnlineTask;

namespace {
// Empty pieces are dropped, so "/users//u1/" gives "users" and "u1", and an empty path gives none.
// The min turns "no further slash" into the end of the text, which also ends the loop.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) segments.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return segments;
}

std::string LastSegment(const std::string& path) {
  const std::vector<std::string> segments = Segments(path);
  return segments.empty() ? "" : segments.back();
}

std::string Lowered(std::string text) {
  // The parameter is an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

void FakeOnlineControl::Release() {
  // The list is emptied before anything completes, so a held call made during a completion joins
  // the new list and waits for the next Release instead of changing the one being walked.
  std::vector<std::function<void()>> held = std::exchange(held_, {});
  for (const auto& complete : held) complete();
}

// `answer` returns the result, or an error to fail with.
template <typename T, typename Answer>
OnlineTask<T> FakeOnlineControl::Answered(std::string call, Answer answer) {
  // Recorded before the outcome is known, so failed and held calls are listed too.
  calls.push_back(std::move(call));
  OnlineTask<T> task;
  // The scripted failure is taken now, so it belongs to this call even if the call is released
  // after others. The answer is computed only on completion and sees the state of that moment;
  // with a scripted failure it never runs, so nothing changes. The captured task shares its state
  // with the returned one, which is how the caller gets the result.
  auto complete = [task, answer, failure = std::exchange(failNext_, std::nullopt)]() mutable {
    if (failure) return task.Fail(failure->code, failure->message);
    std::variant<T, platform::OnlineError> outcome = answer();
    if (auto* error = std::get_if<platform::OnlineError>(&outcome)) return task.Fail(error->code, error->message);
    task.Complete(std::get<T>(std::move(outcome)));
  };
  if (hold_) {
    held_.push_back(std::move(complete));
  } else {
    complete();
  }
  return task;
}

// --- FakeAuth ---------------------------------------------------------------------------

std::string FakeAuth::AddAccount(const std::string& email, const std::string& password, bool verified) {
  const std::string userId = "uid" + std::to_string(accounts_.size() + 1);
  accounts_[Lowered(email)] = Account{password, AuthUser{userId, email, verified}};
  return userId;
}

void FakeAuth::SetVerified(const std::string& email, bool verified) {
  // Changes the account only. The signed-in user is a copy and shows the new value after
  // ReloadCurrentUser. An unknown address throws.
  accounts_.at(Lowered(email)).user.isEmailVerified = verified;
}

void FakeAuth::SignInDirectly(const std::string& email) { current_ = accounts_.at(Lowered(email)).user; }

OnlineTask<AuthUser> FakeAuth::CreateUserWithEmailAndPassword(const std::string& email, const std::string& password) {
  return Answered<AuthUser>("CreateUser " + email, [this, email, password]() -> std::variant<AuthUser, platform::OnlineError> {
    // Checked on completion: of two held sign-ups for one address, the first released gets it and
    // the second fails.
    if (accounts_.contains(Lowered(email)))
      return platform::OnlineError{static_cast<int>(OnlineErrorCode::EMAIL_ALREADY_IN_USE), "address in use"};
    AddAccount(email, password, false);
    current_ = accounts_.at(Lowered(email)).user;
    return *current_;
  });
}

OnlineTask<AuthUser> FakeAuth::SignInWithEmailAndPassword(const std::string& email, const std::string& password) {
  return Answered<AuthUser>("SignIn " + email, [this, email, password]() -> std::variant<AuthUser, platform::OnlineError> {
    const auto found = accounts_.find(Lowered(email));
    // An unknown address and a wrong password give the same error, and either leaves the current
    // user as it was.
    if (found == accounts_.end() || found->second.password != password)
      return platform::OnlineError{static_cast<int>(OnlineErrorCode::WRONG_CREDENTIALS), "wrong address or password"};
    current_ = found->second.user;
    return *current_;
  });
}

// Takes effect at once, even while answers are held, and does not use up a scripted failure. A
// sign-in released afterwards signs the user in again.
void FakeAuth::SignOut() {
  calls.push_back("SignOut");
  current_.reset();
}

OnlineTask<Done> FakeAuth::SendEmailVerification() {
  return Answered<Done>("SendEmailVerification", [this]() -> std::variant<Done, platform::OnlineError> {
    if (!current_) return platform::OnlineError{static_cast<int>(OnlineErrorCode::NOT_SIGNED_IN), "not signed in"};
    mails.push_back("verify " + current_->email);
    return Done{};
  });
}

OnlineTask<Done> FakeAuth::SendPasswordResetEmail(const std::string& email) {
  return Answered<Done>("SendPasswordResetEmail " + email, [this, email]() -> std::variant<Done, platform::OnlineError> {
    // Succeeds for unknown addresses as well, so the caller cannot tell whether an account exists;
    // only `mails` shows the difference.
    if (accounts_.contains(Lowered(email))) mails.push_back("reset " + email);
    return Done{};
  });
}

OnlineTask<AuthUser> FakeAuth::ReloadCurrentUser() {
  return Answered<AuthUser>("ReloadCurrentUser", [this]() -> std::variant<AuthUser, platform::OnlineError> {
    if (!current_) return platform::OnlineError{static_cast<int>(OnlineErrorCode::NOT_SIGNED_IN), "not signed in"};
    // Copies the account afresh, which is how a verification made since sign-in reaches the
    // current user.
    current_ = accounts_.at(Lowered(current_->email)).user;
    return *current_;
  });
}

// A link works once: it is taken off `mails` when used.
OnlineTask<Done> FakeAuth::ApplyVerificationLink(const std::string& linkToken) {
  return Answered<Done>("ApplyVerificationLink", [this, linkToken]() -> std::variant<Done, platform::OnlineError> {
    const auto mail = std::find(mails.begin(), mails.end(), linkToken);
    // The prefix check keeps a reset link from verifying an address, even though both kinds lie in
    // the same list.
    if (!linkToken.starts_with("verify ") || mail == mails.end())
      return platform::OnlineError{static_cast<int>(OnlineErrorCode::INVALID_LINK), "invalid link"};
    mails.erase(mail);
    // Skips the seven characters of "verify " to get the address. The current user stays
    // unverified until reloaded.
    SetVerified(linkToken.substr(7), true);
    return Done{};
  });
}

OnlineTask<Done> FakeAuth::ConfirmPasswordReset(const std::string& linkToken, const std::string& newPassword) {
  return Answered<Done>("ConfirmPasswordReset", [this, linkToken, newPassword]() -> std::variant<Done, platform::OnlineError> {
    const auto mail = std::find(mails.begin(), mails.end(), linkToken);
    if (!linkToken.starts_with("reset ") || mail == mails.end())
      return platform::OnlineError{static_cast<int>(OnlineErrorCode::INVALID_LINK), "invalid link"};
    mails.erase(mail);
    // Skips the six characters of "reset ". Only the password changes; nobody is signed in or out.
    accounts_.at(Lowered(linkToken.substr(6))).password = newPassword;
    return Done{};
  });
}

// --- FakeDatabase -----------------------------------------------------------------------

void FakeDatabase::Put(const std::string& path, const nlohmann::json& value) {
  const std::vector<std::string> segments = Segments(path);
  if (segments.empty()) {
    // A null at the root empties the tree but keeps it an object, so later lookups and writes
    // still work.
    root_ = value.is_null() ? nlohmann::json::object() : value;
    return;
  }
  nlohmann::json* node = &root_;
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    // Parents are made on the way down, and a plain value in the way is replaced: putting "a/b"
    // where "a" is 5 turns "a" into an object holding only "b".
    if (!node->is_object()) *node = nlohmann::json::object();
    node = &(*node)[segments[i]];
  }
  if (!node->is_object()) *node = nlohmann::json::object();
  // Null removes the node, as a write of null does through this method. Its parents remain, even
  // when left empty.
  if (value.is_null()) {
    node->erase(segments.back());
  } else {
    (*node)[segments.back()] = value;
  }
}

std::optional<nlohmann::json> FakeDatabase::Get(const std::string& path) const {
  const nlohmann::json* node = &root_;
  for (const std::string& segment : Segments(path)) {
    // The key is checked first because indexing a const JSON object with a missing key is
    // undefined.
    if (!node->is_object() || !node->contains(segment)) return std::nullopt;
    node = &(*node)[segment];
  }
  return *node;
}

bool FakeDatabase::IsDenied(const std::string& path) const {
  return std::any_of(denied_.begin(), denied_.end(), [&path](const std::string& denied) {
    // The added slash limits the match to whole segments: denying "users/u1" covers
    // "users/u1/name" but not "users/u10". Paths are compared as text, so deny them in the form
    // the calls use.
    return path == denied || path.starts_with(denied + "/");
  });
}

OnlineTask<DataSnapshot> FakeDatabase::Read(const platform::DatabaseQuery& query) {
  return Answered<DataSnapshot>("Read " + query.Path(), [this, query]() -> std::variant<DataSnapshot, platform::OnlineError> {
    if (IsDenied(query.Path()))
      return platform::OnlineError{static_cast<int>(OnlineErrorCode::PERMISSION_DENIED), "permission denied"};
    const std::optional<nlohmann::json> node = Get(query.Path());
    const std::string key = LastSegment(query.Path());
    // Without an order the node comes back as one JSON text, or as no value when absent. With an
    // order it comes back as a list of children, which is empty for an absent node.
    if (!query.OrderedBy()) return DataSnapshot(key, node ? std::optional(node->dump()) : std::nullopt);
    std::vector<DataSnapshot> children;
    if (node) {
      for (auto& [childKey, value] : backend::OrderByChild(*node, *query.OrderedBy(), query.Limit().value_or(-1)))
        children.emplace_back(childKey, value.dump());
    }
    return DataSnapshot(key, std::move(children));
  });
}

OnlineTask<Done> FakeDatabase::Write(const std::string& path, const std::string& json) {
  // Kept before the outcome is known, so held, denied and malformed writes appear here as well.
  writes.emplace_back(path, json);
  return Answered<Done>("Write " + path, [this, path, json]() -> std::variant<Done, platform::OnlineError> {
    if (IsDenied(path)) return platform::OnlineError{static_cast<int>(OnlineErrorCode::PERMISSION_DENIED), "permission denied"};
    // With exceptions turned off, malformed text yields a discarded value, which becomes an error
    // answer instead of a throw.
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded()) return platform::OnlineError{static_cast<int>(OnlineErrorCode::INVALID_DATA), "malformed JSON"};
    Put(path, value);
    return Done{};
  });
}

}  // namespace tidewell::testing

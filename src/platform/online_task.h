// A call to the online services: a task the caller polls once per frame until
// it completes, with a result or with an error code and message. Completions
// are delivered on the main thread (through the main-thread queue), so the
// task itself needs no locking; a task is only read on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace tidewell::platform {

// Error codes shared by the authentication service and the database.
enum class OnlineErrorCode : int {
  UNAVAILABLE = 1,           // the service cannot be reached
  TIMED_OUT = 2,             // no answer in time
  INVALID_EMAIL = 3,         // not an address the service accepts
  WEAK_PASSWORD = 4,         // too short
  WRONG_CREDENTIALS = 5,     // unknown address or wrong password
  TOO_MANY_REQUESTS = 6,     // a rate limit of the service
  NOT_SIGNED_IN = 7,         // the call needs a current user; the session is gone or was never there
  EMAIL_ALREADY_IN_USE = 8,  // the address already has an account
  PERMISSION_DENIED = 9,     // refused by the rules of the path
  INVALID_LINK = 10,         // a verification or reset link that is unknown, used or expired
  INVALID_DATA = 11,         // malformed JSON, path or value
};

struct OnlineError {
  int code = 0;
  std::string message;
};

// The result of a call without a value of its own.
using Done = std::monostate;

template <typename T>
class OnlineTask {
 public:
  // A task that never completes, until its source says so.
  OnlineTask() : state_(std::make_shared<State>()) {}

  bool IsCompleted() const { return !std::holds_alternative<Pending>(*state_); }
  bool IsFaulted() const { return std::holds_alternative<OnlineError>(*state_); }
  // Throws std::logic_error when the task is pending or faulted.
  const T& Result() const {
    if (const T* result = std::get_if<T>(state_.get())) return *result;
    throw std::logic_error("online task has no result");
  }
  // Throws std::logic_error unless the task is faulted.
  const OnlineError& Error() const {
    if (const OnlineError* error = std::get_if<OnlineError>(state_.get())) return *error;
    throw std::logic_error("online task has not failed");
  }

  // The completing side. The first completion holds; later ones are ignored,
  // so a time-out and a late answer cannot both count.
  void Complete(T result) {
    if (!IsCompleted()) *state_ = std::move(result);
  }
  void Fail(int code, std::string message) {
    if (!IsCompleted()) *state_ = OnlineError{code, std::move(message)};
  }
  void Fail(OnlineErrorCode code, std::string message) { Fail(static_cast<int>(code), std::move(message)); }

 private:
  struct Pending {};
  using State = std::variant<Pending, T, OnlineError>;
  std::shared_ptr<State> state_;  // shared by the caller's copy and the completing side
};

}  // namespace tidewell::platform

// How the online panels reach the account service and the database, and
// wait for their tasks: once per frame, never longer than a time-out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/auth.h"
#include "platform/online_database.h"
#include "platform/online_task.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace tidewell::online {

// A call still unanswered this long (scene time) has failed.
inline constexpr double TIME_OUT_SECONDS = 15;

// The run's services.
platform::Auth& Auth();
platform::OnlineDatabase& Database();
std::optional<platform::AuthUser> CurrentUser();

// Goes on once `task` has completed; one still pending after TIME_OUT_SECONDS
// is failed with TIMED_OUT. The task is shared, so the caller sees the outcome.
template <typename T>
platform::Until Completion(platform::OnlineTask<T> task, const platform::Scene& scene) {
  const double deadline = scene.Time().time + TIME_OUT_SECONDS;
  return platform::Until([task, &scene, deadline]() mutable {
    if (!task.IsCompleted() && scene.Time().time >= deadline)
      task.Fail(platform::OnlineErrorCode::TIMED_OUT, "no answer from the online service in time");
    return task.IsCompleted();
  });
}

// The service was not reached at all (down, or no answer in time).
bool IsUnreachable(const platform::OnlineError& error);
// `message`, followed on a line of its own by a hint when the task failed
// because the service could not be reached.
template <typename T>
std::string FailureText(std::string_view message, const platform::OnlineTask<T>& task) {
  std::string text(message);
  if (task.IsFaulted() && IsUnreachable(task.Error()))
    text += "\nThe online service cannot be reached. Please try again later.";
  return text;
}

}  // namespace tidewell::online

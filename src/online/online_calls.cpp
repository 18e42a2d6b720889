/*
 * Passes on the running game's account service and database, and tells connection failures from
 * other errors.
 */
#include "online/online_calls.h"

#include "core/game.h"
#include "platform/services.h"

namespace tidewell::online {


platform::Auth& Auth() { return game::Services().auth; }

platform::OnlineDatabase& Database() { return game::Services().database; }

std::optional<platform::AuthUser> CurrentUser() { return Auth().CurrentUser(); }

// A time-out set by Completion counts too, so FailureText adds its hint.
bool IsUnreachable(const platform::OnlineError& error) {
  return error.code == static_cast<int>(platform::OnlineErrorCode::UNAVAILABLE) ||
         error.code == static_cast<int>(platform::OnlineErrorCode::TIMED_OUT);
}

}  // namespace tidewell::online

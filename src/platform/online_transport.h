// The boundary between the app and the online service: one request, one
// response, as a network server will serve them. The embedded service answers
// in-process; an HTTP transport can take its place without the callers
// changing.
#pragma once

#include <functional>
#include <string>

namespace tidewell::platform {

struct OnlineRequest {
  std::string operation;  // "signUp", "signIn", "read", "write", ... (backend/service.h lists them)
  std::string path;       // database path for "read" and "write"
  std::string body;       // JSON
  std::string token;      // the session token, empty when signed out; never logged
};

struct OnlineResponse {
  int error = 0;         // 0, or an OnlineErrorCode
  std::string message;   // why it failed, for the log
  std::string body;      // JSON
};

class OnlineTransport {
 public:
  virtual ~OnlineTransport() = default;
  // Sends the request; `reply` runs once, on a thread of the transport's
  // choosing, with the answer (UNAVAILABLE when the service cannot be reached).
  virtual void Send(OnlineRequest request, std::function<void(OnlineResponse)> reply) = 0;
  // Blocks until every request sent so far has been answered.
  virtual void WaitIdle() = 0;
};

}  // namespace tidewell::platform

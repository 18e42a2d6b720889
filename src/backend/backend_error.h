// A refusal of the service: an error code of platform/online_task.h and a
// message for the caller's log. Thrown inside the service, turned into a
// response at its boundary.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/online_task.h"

namespace tidewell::backend {

class BackendError : public std::runtime_error {
 public:
  BackendError(platform::OnlineErrorCode code, const std::string& message)
      : std::runtime_error(message), code_(code) {}
  platform::OnlineErrorCode Code() const { return code_; }

 private:
  platform::OnlineErrorCode code_;
};

}  // namespace tidewell::backend

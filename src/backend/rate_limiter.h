// Sliding-window limits on how often an account or a client may do something,
// kept in the service's store so they hold across processes and restarts.
#pragma once

#include <cstdint>
#include <string>

#include "backend/store.h"

namespace tidewell::backend {

struct RateLimit {
  int count;               // at most this many...
  std::int64_t seconds;    // ...in any window of this length
};

struct RateLimits {
  RateLimit signUpPerClient{10, 3600};
  RateLimit signInPerAccount{10, 600};
  RateLimit signInPerClient{30, 600};
  RateLimit resetPerAccount{3, 3600};
  RateLimit resetPerClient{10, 3600};
  RateLimit verificationMailPerAccount{5, 3600};
  RateLimit writesPerAccount{120, 60};
  RateLimit writesPerClient{240, 60};
};

class RateLimiter {
 public:
  explicit RateLimiter(Store& store) : store_(store) {}
  // Counts one attempt in `bucket` ("signIn/client/abc"); throws
  // BackendError(TOO_MANY_REQUESTS) when the window is already full.
  void Count(const std::string& bucket, RateLimit limit, std::int64_t now);

 private:
  Store& store_;
};

}  // namespace tidewell::backend

/*
 * Admits an attempt while its bucket holds fewer than the limit's count of events in the window,
 * and records it; a refused attempt throws unrecorded.
 */
#include "backend/rate_limiter.h"

#include "backend/backend_error.h"

namespace tidewell::backend {

void RateLimiter::Count(const std::string& bucket, RateLimit limit, std::int64_t now) {
  if (store_.CountEventsAfter(bucket, now - limit.seconds) >= limit.count)
    throw BackendError(platform::OnlineErrorCode::TOO_MANY_REQUESTS, "too many requests, try again later");
  store_.AddEvent(bucket, now);
}

}  // namespace tidewell::backend

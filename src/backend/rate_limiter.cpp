#include "backend/rate_limiter.h"

#include "backend/backend_error.h"
#include "backend/statement.h"

namespace tidewell::backend {

RateLimiter::RateLimiter(const platform::SqliteConnection& db) : db_(db) {
  db_.Exec(
      "CREATE TABLE IF NOT EXISTS rate_events (bucket TEXT NOT NULL, at INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS rate_events_by_bucket ON rate_events (bucket, at);");
  prune_ = db_.Prepare("DELETE FROM rate_events WHERE bucket = ?1 AND at <= ?2");
  count_ = db_.Prepare("SELECT COUNT(*) FROM rate_events WHERE bucket = ?1");
  insert_ = db_.Prepare("INSERT INTO rate_events (bucket, at) VALUES (?1, ?2)");
}

void RateLimiter::Count(const std::string& bucket, RateLimit limit, std::int64_t now) {
  {
    Using use(prune_);
    use.Bind(1, bucket);
    use.Bind(2, now - limit.seconds);
    use.Run(db_);
  }
  {
    Using use(count_);
    use.Bind(1, bucket);
    if (use.Row(db_) && use.Integer(0) >= limit.count)
      throw BackendError(platform::OnlineErrorCode::TOO_MANY_REQUESTS, "too many requests, try again later");
  }
  Using use(insert_);
  use.Bind(1, bucket);
  use.Bind(2, now);
  use.Run(db_);
}

}  // namespace tidewell::backend

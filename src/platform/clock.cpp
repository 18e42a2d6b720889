#include "platform/clock.h"

#include <time.h>

#include <limits>

namespace tidewell::platform {
namespace {

using SystemTime = std::chrono::system_clock::time_point;

// The system time at which the local wall clock (the process's time zone)
// shows `local`. mktime with tm_isdst = -1 lets the zone decide whether
// daylight saving applies; a local time skipped by a clock change normalises
// forward (02:30 on a spring-forward night becomes 03:30).
SystemTime LocalToSystemTime(const DateTime& local) {
  std::tm fields{};
  fields.tm_year = local.Year() - 1900;
  fields.tm_mon = local.Month() - 1;
  fields.tm_mday = local.Day();
  fields.tm_hour = local.Hour();
  fields.tm_min = local.Minute();
  fields.tm_sec = local.Second();
  fields.tm_isdst = -1;
  const std::time_t seconds = ::mktime(&fields);

  // system_clock counts nanoseconds here (about 1678..2262); clamp beyond that.
  using Duration = SystemTime::duration;
  constexpr auto MAX_SECONDS = std::chrono::duration_cast<std::chrono::seconds>(Duration::max()).count() - 1;
  if (seconds >= MAX_SECONDS) return SystemTime::max();
  if (seconds <= -MAX_SECONDS) return SystemTime::min();
  const auto subSecond = std::chrono::nanoseconds((local.TimeOfDayTicks() % DateTime::TICKS_PER_SECOND) * 100);
  return SystemTime(std::chrono::duration_cast<Duration>(std::chrono::seconds(seconds) + subSecond));
}

}  // namespace

DateTime SystemClock::Now() const {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm fields{};
  ::localtime_r(&now.tv_sec, &fields);
  const int second = fields.tm_sec > 59 ? 59 : fields.tm_sec;  // a leap second stays in its minute
  const auto result = DateTime::FromCivil(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                                          fields.tm_min, second, now.tv_nsec / 100);
  return result.value_or(DateTime{});
}

std::chrono::system_clock::time_point SystemClock::ToSystemTime(const DateTime& local) const {
  return LocalToSystemTime(local);
}

std::chrono::system_clock::time_point ManualClock::ToSystemTime(const DateTime& local) const {
  return LocalToSystemTime(local);
}

}  // namespace tidewell::platform

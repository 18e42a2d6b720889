// Local wall clock. Game code asks only this for "now"; the headless runner and
// tests inject a ManualClock that advances with the frames that run.
#pragma once

#include <chrono>

#include "platform/date_time.h"

namespace tidewell::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // The local wall-clock time now.
  virtual DateTime Now() const = 0;
  // The system time at which the local wall clock shows `local`; a local time
  // that does not exist (skipped by a clock change) maps to the next valid one.
  // Clamped to system_clock's range (nanoseconds: about 1678..2262).
  virtual std::chrono::system_clock::time_point ToSystemTime(const DateTime& local) const = 0;
};

// The machine's clock and time zone.
class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
  std::chrono::system_clock::time_point ToSystemTime(const DateTime& local) const override;
};

// A clock that moves only when told to: set at launch, advanced by frames.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start) : now_(start) {}
  DateTime Now() const override { return now_; }
  std::chrono::system_clock::time_point ToSystemTime(const DateTime& local) const override;
  void Set(DateTime now) { now_ = now; }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

}  // namespace tidewell::platform

// Timed routines as C++20 coroutines, and repeating timers.
//
//   Routine Main::CoinAnimation(int coins) {
//     ...
//     co_await Wait(7);
//     ...
//   }
//
// A Routine does nothing until a Behaviour starts it; it then runs at once up
// to its first co_await. It ends when it returns, when its owner's object
// becomes inactive or is destroyed, or when stopped by its handle.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace tidewell::platform {

class RoutineScheduler;
class Behaviour;

struct RoutineWait {
  enum class Kind { None, Time, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0;                 // Time: scene time to resume at
  std::function<bool()> predicate;  // Until
  std::uint64_t frame = 0;          // frame in which the wait began
  std::uint64_t sequence = 0;       // order of beginning to wait
};

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait;
    std::exception_ptr failure;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// --- What a routine can wait for ----------------------------------------------
// Resumes in the first frame whose scene time has reached now + seconds
// (never in the frame it began waiting).
class Wait {
 public:
  explicit Wait(double seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}

 private:
  double seconds_;
};

// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been rendered.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Goes on at once when the predicate holds, else checks it once per frame.
class Until {
 public:
  explicit Until(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() const { return predicate_(); }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate_;
};

// --- Handles ----------------------------------------------------------------------
struct RoutineEntry;
struct TimerEntry;

// Refers to a started routine; stays safe to use after it ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // Ends the routine: none of its later steps run. No-op once it has ended.
  void Stop();
  bool IsRunning() const;

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}
  std::weak_ptr<RoutineEntry> entry_;
};

class TimerHandle {
 public:
  TimerHandle() = default;
  // Cancels the timer; a cancel inside one of its calls stops the calls left in that frame.
  void Cancel();
  bool IsActive() const;

 private:
  friend class RoutineScheduler;
  explicit TimerHandle(std::weak_ptr<TimerEntry> entry) : entry_(std::move(entry)) {}
  std::weak_ptr<TimerEntry> entry_;
};

// Runs the routines and timers of one scene. Main thread only.
class RoutineScheduler {
 public:
  using FailureReporter = std::function<void(const std::string& owner, const std::string& what)>;
  explicit RoutineScheduler(FailureReporter reportFailure);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  double Now() const { return now_; }
  std::uint64_t Frame() const { return frame_; }
  // Starts a new frame at scene time `now`.
  void BeginFrame(double now);

  RoutineHandle Start(Routine routine, const Behaviour& owner);
  // Calls `callback` first after `firstDelay` seconds, then every `period` (> 0) seconds.
  TimerHandle StartTimer(std::function<void()> callback, double firstDelay, double period,
                         const Behaviour& owner);
  void StopOwnedBy(const Behaviour& owner);
  void StopAll();

  // Timers due, then time, next-frame and predicate waits.
  void RunFrameWaits();
  // End-of-frame waits, in the order they began waiting.
  void RunEndOfFrameWaits();

  // The scene time at which a timer or routine is next due: Now() when one
  // waits for the next frame, the end of a frame or a condition; none when
  // nothing is pending. Lets an idle front end sleep until then.
  std::optional<double> NextDue() const;
  // Counts timer calls and routine resumes, so a frame can tell whether any ran.
  std::uint64_t StepsRun() const { return stepsRun_; }

  // Used by the awaitables.
  std::uint64_t NextSequence() { return ++sequence_; }

 private:
  void Resume(RoutineEntry& entry);
  void Prune();

  FailureReporter reportFailure_;
  std::vector<std::shared_ptr<RoutineEntry>> routines_;
  std::vector<std::shared_ptr<TimerEntry>> timers_;
  double now_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t sequence_ = 0;
  std::uint64_t stepsRun_ = 0;
};

}  // namespace tidewell::platform

/*
 * Drives coroutines and repeating timers from a frame loop. Start moves a coroutine into a shared
 * entry and runs it to its first co_await, where the awaitable stores a RoutineWait in the
 * promise; the frame calls read that wait and resume what is due. BeginFrame has to come first in
 * a frame, since waits are compared with its time and frame number. Stopping marks an entry as
 * ended, and Prune later drops it, which also expires the weak handles.
 */
#include "platform/routine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/behaviour.h"
#include "platform/game_object.h"

namespace tidewell::platform {

struct RoutineEntry {
  Routine::Handle handle;
  const Behaviour* owner = nullptr;
  bool running = false;  // inside resume(): destroying the frame must wait
  bool ended = false;

  // A routine may be stopped from within its own step. The frame is then still executing, so only
  // ended is set, and Resume calls Destroy again once the step has returned.
  void Destroy() {
    ended = true;
    if (handle && !running) {
      handle.destroy();
      handle = {};
    }
  }
};

struct TimerEntry {
  std::function<void()> callback;
  const Behaviour* owner = nullptr;
  double nextDue = 0;
  double period = 0;
  bool cancelled = false;
};

// Frame times are sums of floating-point frame lengths; this keeps 30 frames of
// 1/60 s from falling just short of half a second.
constexpr double TIME_EPSILON = 1e-9;

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace {
// Fills in frame and sequence, which is why the awaitables below pass 0 for both. The stored frame
// keeps RunFrameWaits from resuming a routine in the frame where its wait began.
void BeginWait(Routine::Handle handle, RoutineWait wait) {
  RoutineScheduler& scheduler = *handle.promise().scheduler;
  wait.frame = scheduler.Frame();
  wait.sequence = scheduler.NextSequence();
  handle.promise().wait = std::move(wait);
}
}  // namespace

void Wait::await_suspend(Routine::Handle handle) const {
  BeginWait(handle, {RoutineWait::Kind::Time, handle.promise().scheduler->Now() + seconds_, {}, 0, 0});
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  BeginWait(handle, {RoutineWait::Kind::NextFrame, 0, {}, 0, 0});
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
  BeginWait(handle, {RoutineWait::Kind::EndOfFrame, 0, {}, 0, 0});
}

void Until::await_suspend(Routine::Handle handle) {
  BeginWait(handle, {RoutineWait::Kind::Until, 0, std::move(predicate_), 0, 0});
}

void RoutineHandle::Stop() {
  if (auto entry = entry_.lock()) entry->Destroy();
}

bool RoutineHandle::IsRunning() const {
  auto entry = entry_.lock();
  return entry && !entry->ended;
}

void TimerHandle::Cancel() {
  if (auto entry = entry_.lock()) entry->cancelled = true;
}

bool TimerHandle::IsActive() const {
  auto entry = entry_.lock();
  return entry && !entry->cancelled;
}

RoutineScheduler::RoutineScheduler(FailureReporter reportFailure)
    : reportFailure_(std::move(reportFailure)) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

void RoutineScheduler::BeginFrame(double now) {
  now_ = now;
  ++frame_;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Behaviour& owner) {
  if (!routine.handle_) throw std::logic_error("a routine can be started only once");
  auto entry = std::make_shared<RoutineEntry>();
  entry->handle = std::exchange(routine.handle_, {});
  entry->owner = &owner;
  entry->handle.promise().scheduler = this;
  // Listed before its first step, so that a StopOwnedBy during that step finds it.
  routines_.push_back(entry);
  Resume(*entry);
  return RoutineHandle(entry);
}

TimerHandle RoutineScheduler::StartTimer(std::function<void()> callback, double firstDelay, double period,
                                         const Behaviour& owner) {
  // Written as a negation so that NaN is refused too; a period of 0 would keep the catch-up loop
  // in RunFrameWaits from ending.
  if (!(period > 0)) throw std::invalid_argument("a repeating timer needs a period above 0");
  auto entry = std::make_shared<TimerEntry>();
  entry->callback = std::move(callback);
  entry->owner = &owner;
  entry->nextDue = now_ + firstDelay;
  entry->period = period;
  timers_.push_back(entry);
  return TimerHandle(entry);
}

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
  for (auto& entry : routines_)
    if (entry->owner == &owner) entry->Destroy();
  for (auto& timer : timers_)
    if (timer->owner == &owner) timer->cancelled = true;
}

void RoutineScheduler::StopAll() {
  for (auto& entry : routines_) entry->Destroy();
  for (auto& timer : timers_) timer->cancelled = true;
  Prune();
}

// Runs one step, up to the next co_await or the end. final_suspend suspends, so a finished frame
// still exists and its promise can be asked for a failure, which is reported under the owner's
// path and ends the routine.
void RoutineScheduler::Resume(RoutineEntry& entry) {
  ++stepsRun_;
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  auto& promise = entry.handle.promise();
  if (promise.failure) {
    try {
      std::rethrow_exception(promise.failure);
    } catch (const std::exception& failure) {
      reportFailure_(entry.owner->Object().Path(), failure.what());
    } catch (...) {
      reportFailure_(entry.owner->Object().Path(), "unknown failure");
    }
    entry.Destroy();
  } else if (entry.ended || entry.handle.done()) {
    entry.Destroy();
  }
}

void RoutineScheduler::RunFrameWaits() {
  const auto timers = timers_;
  for (const auto& timer : timers) {
    // Catches up on missed calls: with nextDue 1.0, period 0.5 and now_ 2.2 the callback runs
    // three times and nextDue ends at 2.5.
    while (!timer->cancelled && timer->nextDue <= now_ + TIME_EPSILON) {
      timer->nextDue += timer->period;
      ++stepsRun_;
      timer->callback();
    }
  }

  // Copied after the timers ran, so it includes routines they started; the frame check below
  // leaves those for a later frame.
  const auto routines = routines_;
  for (const auto& entry : routines) {
    if (entry->ended) continue;
    const RoutineWait& wait = entry->handle.promise().wait;
    if (wait.frame >= frame_) continue;  // began waiting in this very frame
    bool due = false;
    switch (wait.kind) {
      case RoutineWait::Kind::Time: due = now_ + TIME_EPSILON >= wait.until; break;
      case RoutineWait::Kind::NextFrame: due = true; break;
      case RoutineWait::Kind::Until: due = wait.predicate(); break;
      case RoutineWait::Kind::EndOfFrame:
      case RoutineWait::Kind::None: break;
    }
    if (due) Resume(*entry);
  }
  Prune();
}

void RoutineScheduler::RunEndOfFrameWaits() {
  std::vector<std::shared_ptr<RoutineEntry>> waiting;
  for (const auto& entry : routines_) {
    if (!entry->ended && entry->handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame)
      waiting.push_back(entry);
  }
  // Start order may differ from wait order: a routine started first can reach its EndOfFrame last.
  // One that awaits EndOfFrame again during this pass is not in the list and resumes at the next
  // call.
  std::ranges::sort(waiting, {}, [](const auto& entry) { return entry->handle.promise().wait.sequence; });
  for (const auto& entry : waiting)
    if (!entry->ended) Resume(*entry);
  Prune();
}

// With now_ at 3, a timer due at 4 and a time wait until 3.2 give 3.2; a NextFrame wait beside
// them gives 3.
std::optional<double> RoutineScheduler::NextDue() const {
  std::optional<double> due;
  auto consider = [&due](double at) { due = due ? std::min(*due, at) : at; };
  for (const auto& timer : timers_)
    if (!timer->cancelled) consider(timer->nextDue);
  for (const auto& entry : routines_) {
    if (entry->ended) continue;
    const RoutineWait& wait = entry->handle.promise().wait;
    consider(wait.kind == RoutineWait::Kind::Time ? wait.until : now_);
  }
  return due;
}

void RoutineScheduler::Prune() {
  std::erase_if(routines_, [](const auto& entry) { return entry->ended; });
  std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
}

}  // namespace tidewell::platform

// A full set of recording fakes bundled as the Services of one test run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/headless_front_end.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/icu_culture.h"
#include "platform/main_thread_queue.h"
#include "platform/online_services.h"
#include "platform/services.h"
#include "support/fake_online.h"
#include "support/memory_log.h"
#include "support/memory_preferences.h"
#include "support/recording_notifications.h"
#include "support/scripted_random.h"

namespace tidewell::testing {

// Collection starts off, so a test has to enable it before events are kept; names logged while it
// is off are dropped, not held back for later.
class RecordingAnalytics final : public platform::Analytics {
 public:
  void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
  bool CollectionEnabled() const override { return enabled_; }
  void LogEvent(std::string_view name) override {
    if (enabled_) events.emplace_back(name);
  }
  std::vector<std::string> events;

 private:
  bool enabled_ = false;
};

// Answers a readiness check only when the test says so, from the test's thread.
class ManualOnlineServices final : public platform::OnlineServices {
 public:
  // Stores the request and returns without calling `done`. A second call before Answer replaces
  // the first callback.
  void CheckReadiness(platform::MainThreadQueue& queue,
                      std::function<void(const platform::ReadinessStatus&)> done) override {
    // Only the address is kept, so the queue must outlive the pending check.
    queue_ = &queue;
    done_ = std::move(done);
  }
  bool CheckPending() const override { return static_cast<bool>(done_); }
  void WaitForCheck() override {}
  // Posts the answer as the worker thread would.
  void Answer(platform::ReadinessStatus status) {
    // Needs one CheckReadiness before each Answer, since that call sets queue_ and done_. The
    // exchange empties done_ at once, so CheckPending turns false before the posted callback has
    // run.
    queue_->Post([done = std::exchange(done_, {}), status] { done(status); });
  }

 private:
  platform::MainThreadQueue* queue_ = nullptr;
  std::function<void(const platform::ReadinessStatus&)> done_;
};

struct TestServices {
  // The result is dereferenced unchecked, so the numbers must form a valid date.
  platform::ManualClock clock{*platform::DateTime::FromCivil(2026, 12, 26, 9, 30)};
  platform::MemoryPreferences preferences;
  platform::IcuCulture culture{"en-US"};
  platform::MemoryLog log;
  platform::ScriptedRandom random;
  HeadlessDevice device;
  RecordingAudio audio;
  RecordingAnalytics analytics;
  ManualOnlineServices online;
  FakeAuth auth;
  FakeDatabase database;
  platform::MainThreadQueue mainThread;
  platform::RecordingNotifications notifications;
  // Stays below the fakes: members are initialised in declaration order, and this initialiser
  // names them.
  platform::Services services{clock, preferences, culture, log, random, device, audio, analytics, online, auth, database, mainThread,
                              notifications, {}};
};

}  // namespace tidewell::testing

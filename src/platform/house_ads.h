// The desktop's own rewarded ads. A desktop has no ad network, so an "ad" is
// one of the app's full-screen cards with a tip for keeping habits, shown on
// the overlay "Canvas/HouseAd" of the current screen with a countdown of
// WATCH_SECONDS and a close button: watching to the end earns the reward,
// closing early does not.
//
//   AdLoader         how an ad's content arrives (a short real wait here; the
//                    headless runner scripts it)
//   HouseAds         the Ads service
//   HouseAdOverlay   the behaviour on "Canvas/HouseAd" that runs the card
//
// A real ad network plugs in as another Ads implementation that posts its
// SDK's callbacks to the main-thread queue; game code does not change.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ads.h"
#include "platform/behaviour.h"

namespace tidewell::platform {

class HandlerRegistry;
class Log;
class MainThreadQueue;
class Scene;

class AdLoader {
 public:
  virtual ~AdLoader() = default;
  // Fetches an ad for the unit and calls `done` once, from any thread, with
  // an empty error when it loaded. Pending loads end with the loader.
  virtual void Load(std::string_view unitId, std::function<void(std::string error)> done) = 0;
};

// Loading takes a short real moment on a worker thread; the test unit loads at once.
class TimedAdLoader final : public AdLoader {
 public:
  static constexpr double LOAD_SECONDS = 1.2;
  ~TimedAdLoader() override;
  void Load(std::string_view unitId, std::function<void(std::string error)> done) override;

 private:
  struct Worker {
    std::shared_ptr<std::atomic<bool>> finished;
    std::jthread thread;
  };
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::vector<Worker> workers_;
};

class HouseAds final : public Ads {
 public:
  // The public test unit: loads at once and its card says "Test ad".
  static constexpr std::string_view TEST_UNIT_ID = "house-rewarded-test";

  // `currentScene` is the screen the cards are shown on (null: none yet).
  HouseAds(MainThreadQueue& queue, AdLoader& loader, Log& log, std::function<Scene*()> currentScene);
  void Initialize() override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) override;

  struct Shared;

 private:
  MainThreadQueue& queue_;
  AdLoader& loader_;
  Log& log_;
  std::function<Scene*()> currentScene_;
  int created_ = 0;  // picks each new ad's tip in turn
};

class HouseAdOverlay final : public Cloneable<HouseAdOverlay, Behaviour> {
 public:
  static constexpr double WATCH_SECONDS = 15;
  static constexpr std::string_view PATH = "Canvas/HouseAd";

  struct Card {
    std::string label;  // "Ad" or "Test ad"
    std::string title;
    std::string tip;
  };

  std::string_view TypeName() const override { return "HouseAdOverlay"; }
  static void RegisterHandlers(HandlerRegistry& registry);

  // Opens the overlay with the card; `earned` runs when the countdown runs
  // out, `closed` when the close button is pressed. A card still open is
  // closed first.
  void Present(Card card, std::function<void()> earned, std::function<void()> closed);
  void CloseButton();
  void Update() override;
  void OnDisable() override;

 private:
  void ShowCountdown();
  double remaining_ = 0;
  std::function<void()> earned_;
  std::function<void()> closed_;
};

}  // namespace tidewell::platform

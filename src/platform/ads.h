// Rewarded ads: an ad is created for a unit, loaded, and shown when the user
// asks for one. Every event runs on the main thread, posted to the
// main-thread queue (so never inside the call that caused it), and only while
// the ad object still exists: events of a destroyed ad are dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tidewell::platform {

// What an ad request may carry; the app asks for nothing in particular.
struct AdRequest {};

class RewardedAd {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> earnedReward;  // the user watched to the end
    std::function<void()> closed;        // the ad has left the screen
  };

  virtual ~RewardedAd() = default;
  // Replaces the handlers; missing ones are skipped.
  virtual void SetEvents(Events events) = 0;
  // Starts loading; ends with a loaded or failed-to-load event.
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded ad full-screen, once; an ad not loaded shows nothing and
  // reports nothing.
  virtual void Show() = 0;
};

class Ads {
 public:
  virtual ~Ads() = default;
  // Prepares the service; ads may be created before it has finished.
  virtual void Initialize() = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) = 0;
};

}  // namespace tidewell::platform

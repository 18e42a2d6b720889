// Fakes of the ads, review, share and screen-capture services. The ads fake
// hands each created ad to the test, which delivers its events as a network
// would: posted to the main-thread queue, and also after the game has
// dropped the ad.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/review.h"
#include "platform/screen_capture.h"
#include "platform/share.h"

namespace tidewell::platform {
class MainThreadQueue;
}

namespace tidewell::testing {

class RecordingAds final : public platform::Ads {
 public:
  // One created ad as the network sees it.
  struct Ad {
    std::string unitId;
    int loads = 0;
    int shows = 0;
    bool loaded = false;
    bool dropped = false;  // the game destroyed its handle
    platform::RewardedAd::Events events;
  };

  RecordingAds() = default;
  explicit RecordingAds(platform::MainThreadQueue& queue) : queue_(&queue) {}
  // The queue of the app the ads serve (a new one for each run).
  void SetQueue(platform::MainThreadQueue& queue) { queue_ = &queue; }
  void Initialize() override { ++initializations; }
  std::unique_ptr<platform::RewardedAd> CreateRewardedAd(std::string_view unitId) override;

  // Posts an event of the ad created `index`-th (from 0).
  void Loaded(std::size_t index);
  void FailedToLoad(std::size_t index, std::string error = "no fill");
  void Earned(std::size_t index);
  void Closed(std::size_t index);

  std::vector<std::shared_ptr<Ad>> created;
  int initializations = 0;

 private:
  platform::MainThreadQueue* queue_ = nullptr;
};

// Answers both steps at once with the errors the test sets.
class RecordingReview final : public platform::Review {
 public:
  std::shared_ptr<const platform::ReviewOperation<platform::ReviewInfo>> RequestReviewFlow() override;
  std::shared_ptr<const platform::ReviewOperation<platform::ReviewLaunched>> LaunchReviewFlow(
      const platform::ReviewInfo& info) override;
  platform::ReviewErrorCode requestError = platform::ReviewErrorCode::NO_ERROR;
  platform::ReviewErrorCode launchError = platform::ReviewErrorCode::NO_ERROR;
  int requests = 0;
  int launches = 0;
};

class RecordingShare final : public platform::ShareSheet {
 public:
  void Share(const platform::ShareContent& content) override { shared.push_back(content); }
  std::vector<platform::ShareContent> shared;
};

// A capture of a fixed small size; `failure` makes both steps throw it.
class FakeScreenCapture final : public platform::ScreenCapture {
 public:
  platform::ScreenImage Capture(const platform::Scene& scene) override;
  void WritePng(const platform::ScreenImage& image, const std::filesystem::path& file) override;
  std::optional<std::string> failure;
  std::vector<std::filesystem::path> written;
};

}  // namespace tidewell::testing

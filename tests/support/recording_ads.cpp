/*
 * Stands in for the ad, review and screen-capture services by recording calls and giving prepared
 * answers. Each ad's state is shared between the handle the game owns and the list the test sees.
 * Ad events are posted to the queue, so they take effect when it runs them, whereas review
 * operations come back already done.
 */
#include "support/recording_ads.h"

#include <fstream>
#include <stdexcept>

#include "platform/main_thread_queue.h"

namespace tidewell::testing {

namespace {

class FakeRewardedAd final : public platform::RewardedAd {
 public:
  explicit FakeRewardedAd(std::shared_ptr<RecordingAds::Ad> ad) : ad_(std::move(ad)) {}
  // Marks the shared state and leaves the callbacks in it, so an event that arrives late still
  // calls them.
  ~FakeRewardedAd() override { ad_->dropped = true; }
  void SetEvents(Events events) override { ad_->events = std::move(events); }
  void Load(const platform::AdRequest&) override { ++ad_->loads; }
  bool IsLoaded() const override { return ad_->loaded; }
  void Show() override { ++ad_->shows; }

 private:
  std::shared_ptr<RecordingAds::Ad> ad_;
};

}  // namespace

std::unique_ptr<platform::RewardedAd> RecordingAds::CreateRewardedAd(std::string_view unitId) {
  auto ad = std::make_shared<Ad>();
  ad->unitId = std::string(unitId);
  // The list takes its own reference before the pointer is moved into the handle below.
  created.push_back(ad);
  return std::make_unique<FakeRewardedAd>(std::move(ad));
}

void RecordingAds::Loaded(std::size_t index) {
  // The index is checked now, so a wrong one throws in the test and not when the queue runs. The
  // closure shares ownership of the ad. A queue must have been set first.
  queue_->Post([ad = created.at(index)] {
    // Set before the callback, so that IsLoaded is already true inside it.
    ad->loaded = true;
    if (ad->events.loaded) ad->events.loaded();
  });
}

void RecordingAds::FailedToLoad(std::size_t index, std::string error) {
  queue_->Post([ad = created.at(index), error] {
    if (ad->events.failedToLoad) ad->events.failedToLoad(error);
  });
}

void RecordingAds::Earned(std::size_t index) {
  queue_->Post([ad = created.at(index)] {
    if (ad->events.earnedReward) ad->events.earnedReward();
  });
}

void RecordingAds::Closed(std::size_t index) {
  queue_->Post([ad = created.at(index)] {
    if (ad->events.closed) ad->events.closed();
  });
}

std::shared_ptr<const platform::ReviewOperation<platform::ReviewInfo>> RecordingReview::RequestReviewFlow() {
  ++requests;
  auto operation = std::make_shared<platform::ReviewOperation<platform::ReviewInfo>>();
  operation->done = true;
  operation->error = requestError;
  // Numbers the flows from 1 by request, and is filled in even when an error is set.
  operation->result.flow = requests;
  return operation;
}

std::shared_ptr<const platform::ReviewOperation<platform::ReviewLaunched>> RecordingReview::LaunchReviewFlow(
    const platform::ReviewInfo&) {
  ++launches;
  auto operation = std::make_shared<platform::ReviewOperation<platform::ReviewLaunched>>();
  operation->done = true;
  operation->error = launchError;
  return operation;
}

platform::ScreenImage FakeScreenCapture::Capture(const platform::Scene&) {
  if (failure) throw std::runtime_error(*failure);
  constexpr int SIDE = 4;
  // 4 x 4 pixels of 3 bytes make 48 bytes, all of the same value.
  return {SIDE, SIDE, std::vector<std::uint8_t>(SIDE * SIDE * 3, 0x80)};
}

void FakeScreenCapture::WritePng(const platform::ScreenImage&, const std::filesystem::path& file) {
  if (failure) throw std::runtime_error(*failure);
  // Writes a marker text, not a real image. The temporary stream closes at the end of this
  // statement, so the file is complete before it is recorded.
  std::ofstream(file, std::ios::binary) << "png";
  written.push_back(file);
}

}  // namespace tidewell::testing

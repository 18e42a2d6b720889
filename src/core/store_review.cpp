// The review prompt: requested 2 s after a level-up or a habit completion, and
// run on Main so that it does not depend on the panel that asked.
#include <fmt/format.h>

#include "core/main.h"
#include "platform/log.h"
#include "platform/review.h"
#include "platform/services.h"

namespace tidewell {

using platform::Routine;

platform::Review* Main::androidReviewManager = nullptr;
std::unique_ptr<platform::ReviewInfo> Main::reviewInfo_;

void Main::InitAndroidInAppReview() { androidReviewManager = &services_->review; }

Routine Main::ShowDelayedInterstitialAd() {
  co_await platform::Wait(2);
  StartOnMain(AndroidRequestStoreReview());
}

Routine Main::AndroidRequestStoreReview() {
  platform::Log& log = services_->log;
  log.Write("AndroidRequestStoreReview() beginning");
  if (!androidReviewManager) co_return;
  const auto request = androidReviewManager->RequestReviewFlow();
  while (!request->done) co_await platform::NextFrame();  // polled once per frame
  if (request->error != platform::ReviewErrorCode::NO_ERROR) {
    log.Write(fmt::format("Requesting Android In-app Review failed: {}", platform::ErrorName(request->error)));
    co_return;
  }
  reviewInfo_ = std::make_unique<platform::ReviewInfo>(request->result);
  const auto launch = androidReviewManager->LaunchReviewFlow(*reviewInfo_);
  while (!launch->done) co_await platform::NextFrame();
  reviewInfo_.reset();
  if (launch->error != platform::ReviewErrorCode::NO_ERROR)
    log.Write(fmt::format("Launching Android In-app Review failed: {}", platform::ErrorName(launch->error)));
  else
    log.Write("AndroidRequestStoreReview() end");
}

}  // namespace tidewell

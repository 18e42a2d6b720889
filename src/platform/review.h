// The app store's in-app review prompt. Both steps are asynchronous: the
// caller polls the returned operation once per frame until it is done.
#pragma once

#include <memory>
#include <string_view>

namespace tidewell::platform {

enum class ReviewErrorCode {
  NO_ERROR,
  QUOTA_REACHED,  // asked recently; the prompt is not shown again yet
  DISMISSED,      // the user closed the prompt without rating
  INVALID_REQUEST,
};
std::string_view ErrorName(ReviewErrorCode code);

// What a granted request hands to the launch.
struct ReviewInfo {
  int flow = 0;
};

template <class Result>
struct ReviewOperation {
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NO_ERROR;
  Result result{};
};

struct ReviewLaunched {};

class Review {
 public:
  virtual ~Review() = default;
  // Asks whether a prompt may be shown now.
  virtual std::shared_ptr<const ReviewOperation<ReviewInfo>> RequestReviewFlow() = 0;
  // Shows the prompt for a granted request; done when the user has answered.
  virtual std::shared_ptr<const ReviewOperation<ReviewLaunched>> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace tidewell::platform

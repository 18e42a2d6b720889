// The review prompt of the app itself: a small dialog ("Canvas/ReviewPrompt")
// asking whether the user enjoys the app, with a link to its page. The quota
// is kept in the profile's preferences: at most one prompt in QUOTA_DAYS, so
// a user is never nagged. An app store's own review service plugs in as
// another Review implementation.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/review.h"

namespace tidewell::platform {

class Clock;
class HandlerRegistry;
class LinkOpener;
class Preferences;
class Scene;

class DialogReview final : public Review {
 public:
  static constexpr int QUOTA_DAYS = 90;
  // Tick stamp of the last prompt shown.
  static constexpr std::string_view PREF_LAST_PROMPT = "reviewPromptShown";

  DialogReview(Preferences& preferences, const Clock& clock, LinkOpener& links, std::function<Scene*()> currentScene,
               std::function<std::string()> appPageLink);
  std::shared_ptr<const ReviewOperation<ReviewInfo>> RequestReviewFlow() override;
  std::shared_ptr<const ReviewOperation<ReviewLaunched>> LaunchReviewFlow(const ReviewInfo& info) override;

 private:
  bool QuotaReached() const;

  Preferences& preferences_;
  const Clock& clock_;
  LinkOpener& links_;
  std::function<Scene*()> currentScene_;
  std::function<std::string()> appPageLink_;
  int grantedFlow_ = 0;
};

// The behaviour on "Canvas/ReviewPrompt".
class ReviewDialog final : public Cloneable<ReviewDialog, Behaviour> {
 public:
  static constexpr std::string_view PATH = "Canvas/ReviewPrompt";
  std::string_view TypeName() const override { return "ReviewDialog"; }
  static void RegisterHandlers(HandlerRegistry& registry);

  // Opens the dialog; `answered(true)` after the link was opened, false when
  // it was closed otherwise.
  void Present(std::function<void(bool rated)> answered, std::function<void()> openLink);
  void RateButton();
  void NotNowButton();
  void OnDisable() override;

 private:
  std::function<void(bool)> answered_;
  std::function<void()> openLink_;
};

}  // namespace tidewell::platform

/*
 * Grants review flows by number and turns a launched one into a prompt with a single answer. A
 * caller requests a flow, then launches it with the number it got; both steps check the same
 * stored stamp. Launching hands the dialog two callbacks, and the returned operation stays
 * unfinished until a button or the dialog's deactivation runs the answer.
 */
#include "platform/in_app_review.h"

#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/open_link.h"
#include "platform/preferences.h"
#include "platform/scene.h"

namespace tidewell::platform {

std::string_view ErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NO_ERROR:
      return "NO_ERROR";
    case ReviewErrorCode::QUOTA_REACHED:
      return "QUOTA_REACHED";
    case ReviewErrorCode::DISMISSED:
      return "DISMISSED";
    case ReviewErrorCode::INVALID_REQUEST:
      return "INVALID_REQUEST";
  }
  return "UNKNOWN";
}

DialogReview::DialogReview(Preferences& preferences, const Clock& clock, LinkOpener& links,
                           std::function<Scene*()> currentScene, std::function<std::string()> appPageLink)
    : preferences_(preferences),
      clock_(clock),
      links_(links),
      currentScene_(std::move(currentScene)),
      appPageLink_(std::move(appPageLink)) {}

// A stamp that cannot be read, or lies in the future, counts as a prompt just
// shown: a broken clock never turns into a nagging one.
bool DialogReview::QuotaReached() const {
  const auto text = preferences_.GetString(PREF_LAST_PROMPT);
  // No stamp means no prompt was recorded, so the quota is free.
  if (!text) return false;
  const auto ticks = ParseTicks(*text);
  const auto last = ticks ? DateTime::FromTicks(*ticks) : std::nullopt;
  const DateTime now = clock_.Now();
  if (!last || *last > now) return true;
  // With 90 days, a stamp from day 0 still blocks on day 89; at exactly day 90 the comparison
  // fails and a prompt is allowed.
  return last->AddDays(QUOTA_DAYS) > now;
}

std::shared_ptr<const ReviewOperation<ReviewInfo>> DialogReview::RequestReviewFlow() {
  auto operation = std::make_shared<ReviewOperation<ReviewInfo>>();
  operation->done = true;
  if (QuotaReached()) {
    operation->error = ReviewErrorCode::QUOTA_REACHED;
  } else {
    // Numbers start at 1, so a launch can reject 0 and anything above the last grant.
    operation->result.flow = ++grantedFlow_;
  }
  return operation;
}

std::shared_ptr<const ReviewOperation<ReviewLaunched>> DialogReview::LaunchReviewFlow(const ReviewInfo& info) {
  auto operation = std::make_shared<ReviewOperation<ReviewLaunched>>();
  // The captured pointer keeps the operation alive until the answer, and the error is set before
  // done so a poller never sees a finished operation without its outcome.
  auto finish = [operation](ReviewErrorCode error) {
    operation->error = error;
    operation->done = true;
  };
  Scene* scene = currentScene_();
  GameObject* object = scene ? scene->TryFind(ReviewDialog::PATH) : nullptr;
  auto* dialog = object ? object->GetComponent<ReviewDialog>() : nullptr;
  if (info.flow <= 0 || info.flow > grantedFlow_ || !dialog) {
    finish(ReviewErrorCode::INVALID_REQUEST);
    return operation;
  }
  // Two flows granted before either showed: only the first prompt is shown.
  if (QuotaReached()) {
    finish(ReviewErrorCode::QUOTA_REACHED);
    return operation;
  }
  // Stamped before the dialog opens, so an unanswered prompt counts too; the failed launches above
  // leave the quota unspent.
  preferences_.SetString(PREF_LAST_PROMPT, TickStamp(clock_.Now()));
  preferences_.Flush();
  // The link callback holds this object, which must outlive the open dialog.
  dialog->Present([finish](bool rated) { finish(rated ? ReviewErrorCode::NO_ERROR : ReviewErrorCode::DISMISSED); },
                  [this] { links_.Open(appPageLink_()); });
  return operation;
}

void ReviewDialog::RegisterHandlers(HandlerRegistry& registry) {
  registry.RegisterBehaviour<ReviewDialog>("ReviewDialog");
  registry.Register("ReviewDialog.RateButton", &ReviewDialog::RateButton);
  registry.Register("ReviewDialog.NotNowButton", &ReviewDialog::NotNowButton);
}

void ReviewDialog::Present(std::function<void(bool rated)> answered, std::function<void()> openLink) {
  // Closing an open prompt first lets OnDisable answer its caller before the callbacks are
  // replaced.
  if (Object().ActiveSelf()) Object().SetActive(false);
  answered_ = std::move(answered);
  openLink_ = std::move(openLink);
  Object().SetActive(true);
}

void ReviewDialog::RateButton() {
  if (openLink_) std::exchange(openLink_, {})();
  // Emptied before deactivation, so OnDisable finds no callback and cannot overwrite the true
  // answer with false.
  if (answered_) std::exchange(answered_, {})(true);
  Object().SetActive(false);
}

// The false answer comes from OnDisable.
void ReviewDialog::NotNowButton() { Object().SetActive(false); }

// However else the dialog goes away, the user has not rated.
void ReviewDialog::OnDisable() {
  openLink_ = {};
  if (answered_) std::exchange(answered_, {})(false);
}

}  // namespace tidewell::platform

// The account panel "Cloud": sign-up, verification, login, password reset
// and logout; in its logged-in view cloud save and load and referral codes.
#pragma once

#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/online_task.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
class Text;
}  // namespace tidewell::platform

namespace tidewell {

class Cloud final : public platform::Cloneable<Cloud, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Cloud"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // Per-run limits of the network actions; the counters are never reset.
  int signupCounter = 0;
  int signupLimit = 5;
  int sendVerificationEmailCounter = 0;
  int sendVerificationEmailLimit = 5;
  int loginCounter = 0;
  int loginLimit = 5;
  int resetPasswordCounter = 0;
  int resetPasswordLimit = 3;
  int cloudSaveCounter = 0;
  int cloudSaveLimit = 5;
  int referralInteractionCounter = 0;
  int referralInteractionLimit = 15;
  // The user's code as last shown; what the copy button copies.
  std::string mostRecentReferralCode;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // --- Account ---------------------------------------------------------------------
  void Close();
  void ToggleSignup();
  void SignupButton();
  void ResendVerificationEmail();
  void LoginButton();
  void ResetPassword();
  void Logout();

  // --- Cloud save and load -------------------------------------------------------------
  void ToggleCloudSaveWarning();
  void ToggleCloudLoadWarning();
  void CloudSaveButton();
  void CloudLoadButton();

  // --- Referral codes ----------------------------------------------------------------
  void ToggleReferralRewards();
  void ReferralRewardsButton();
  void GenerateReferralCodeButton();
  void CopyCodeButton();
  void ToggleIHaveAReferralCode();
  void SubmitReferralCodeButton();

 private:
  platform::Routine RegisterUser(std::string email, std::string password);
  platform::Routine LoginUser(std::string email, std::string password);
  platform::Routine DelayedTransitionToLoggedIn();
  platform::Routine DelayedTransitionToLogin();
  platform::Routine CloudSave();
  platform::Routine CloudLoad();
  platform::Routine ReferralRewardsFetchData();
  platform::Routine GenerateReferralCode();
  platform::Routine ReferralCodeSubmit();

  void IsUserLoggedIn();
  void DetectIsSubmittedReferralCode();
  void SetLoginButtonsInteractable(bool interactable);
  void SetLocked(bool locked);
  // The rewards view with the user's code, or without one.
  void ShowReferralCode(const std::string& code);
  // Pays for new referrals once their mark has been moved on the service.
  void PayReferralReward(int carrots, int energy, bool unlocksSkin);
  bool ReferralPressAllowed();

  platform::GameObject* signup_ = nullptr;
  platform::Text* signupMsg_ = nullptr;
  platform::GameObject* login_ = nullptr;
  platform::Text* loginMsg_ = nullptr;
  platform::GameObject* loggedin_ = nullptr;
  platform::Text* loggedinMsg_ = nullptr;
  bool shownBefore_ = false;
  // A cloud load replaced the game: the logged-in view stays locked until a restart.
  bool replacedByCloudLoad_ = false;
};

}  // namespace tidewell

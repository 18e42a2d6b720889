/*
 * Runs the account panel: registration, login, logout, password reset, copying the saved game to
 * and from the online database, and referral codes with their rewards. The longer actions are
 * routines: a button handler does its checks at once and starts one, which sends the request,
 * waits for it and writes the outcome into the message text of the current view. Awake has to
 * cache the views and their texts before a handler runs. During a wait, disabled buttons or the
 * lock object mark the view as busy, and each way out of a routine has to undo that, except after
 * a successful cloud load.
 */
#include "online/cloud.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/notification_ids.h"
#include "core/saturating.h"
#include "online/account_input.h"
#include "online/cloud_copy.h"
#include "online/online_calls.h"
#include "online/referral_rules.h"
#include "pet/store_catalogue.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

namespace {

// The other paths are built on this one, so it must stay defined before them: objects in one
// source file are initialised in the order of their definitions.
const ScreenPath CLOUD{CANVAS, "Cloud"};
const ScreenPath SIGNUP{CLOUD, "Signup"};
const ScreenPath SIGNUP_MSG{CLOUD, "Signup/SignupMsg"};
const ScreenPath SIGNUP_EMAIL{CLOUD, "Signup/EmailInput"};
const ScreenPath SIGNUP_NEW_PASSWORD{CLOUD, "Signup/NewPasswordInput"};
const ScreenPath SIGNUP_CONFIRM_PASSWORD{CLOUD, "Signup/ConfirmPasswordInput"};
const ScreenPath SIGNUP_BUTTON{CLOUD, "Signup/SignUpButton"};
const ScreenPath SIGNUP_RESEND{CLOUD, "Signup/ResendVerificationEmailButton"};
const ScreenPath SIGNUP_LOGIN{CLOUD, "Signup/LoginButton"};
const ScreenPath LOGIN{CLOUD, "Login"};
const ScreenPath LOGIN_MSG{CLOUD, "Login/LoginMsg"};
const ScreenPath LOGIN_EMAIL{CLOUD, "Login/EmailInput"};
const ScreenPath LOGIN_PASSWORD{CLOUD, "Login/PasswordInput"};
const ScreenPath LOGIN_BUTTON{CLOUD, "Login/LoginButton"};
const ScreenPath LOGIN_SIGNUP{CLOUD, "Login/SignUpButton"};
const ScreenPath LOGIN_FORGOT{CLOUD, "Login/ForgotPassword"};
const ScreenPath LOGGEDIN{CLOUD, "Loggedin"};
const ScreenPath LOGGEDIN_MSG{CLOUD, "Loggedin/LoggedinMsg"};
const ScreenPath LOGGEDIN_EMAIL{CLOUD, "Loggedin/LoggedinEmail"};
const ScreenPath LOCK{CLOUD, "Loggedin/lock"};
const ScreenPath LOG_OUT{CLOUD, "Loggedin/LogOut"};
const ScreenPath CLOUD_SAVE{CLOUD, "Loggedin/CloudSave"};
const ScreenPath CLOUD_LOAD{CLOUD, "Loggedin/CloudLoad"};
const ScreenPath CLOUD_SAVE_WARNING{CLOUD, "Loggedin/CloudSaveWarning"};
const ScreenPath CLOUD_LOAD_WARNING{CLOUD, "Loggedin/CloudLoadWarning"};
const ScreenPath REFERRAL_REWARDS_BUTTON{CLOUD, "Loggedin/ReferralRewardsButton"};
const ScreenPath I_HAVE_A_REFERRAL_CODE{CLOUD, "Loggedin/IHaveAReferralCodeButton"};
const ScreenPath REFERRAL_REWARDS{CLOUD, "Loggedin/ReferralRewards"};
const ScreenPath TOTAL_REFERRALS{CLOUD, "Loggedin/ReferralRewards/TotalReferralsText"};
const ScreenPath REDEEMED_MSG{CLOUD, "Loggedin/ReferralRewards/RedeemedMsgText"};
const ScreenPath YOUR_CODE{CLOUD, "Loggedin/ReferralRewards/YourCodeText"};
const ScreenPath CTA{CLOUD, "Loggedin/ReferralRewards/CTA"};
const ScreenPath GENERATE_CODE{CLOUD, "Loggedin/ReferralRewards/GenerateCodeButton"};
const ScreenPath COPY_CODE{CLOUD, "Loggedin/ReferralRewards/CopyCodeButton"};
const ScreenPath COPY_CODE_LABEL{CLOUD, "Loggedin/ReferralRewards/CopyCodeButton/Text"};
const ScreenPath REFERRAL_CODE_INPUT{CLOUD, "Loggedin/ReferralCodeInput"};
const ScreenPath CODE_INPUT{CLOUD, "Loggedin/ReferralCodeInput/CodeInput"};

constexpr double LOGGED_IN_DELAY = 3;
constexpr double LOGGED_OUT_DELAY = 1.5;
constexpr double AFTER_CLOUD_STEP = 1;
constexpr int CODE_DRAWS = 5;  // fresh codes tried before giving up on a collision
constexpr std::string_view REFERRALS_NOT_READ = "Referral rewards could not be loaded.";

// Looks the panel up from the canvas on each call; the helpers below build on it and keep no
// references of their own.
GameObject& Panel() { return game::Canvas().Find(CLOUD); }
platform::Button& ButtonAt(const ScreenPath& path) { return Panel().Find(path).Get<platform::Button>(); }
platform::InputField& FieldAt(const ScreenPath& path) { return Panel().Find(path).Get<platform::InputField>(); }
platform::Text& TextAt(const ScreenPath& path) { return Panel().Find(path).Get<platform::Text>(); }
void SetActive(const ScreenPath& path, bool active) { Panel().Find(path).SetActive(active); }
// Shows a hidden object, hides a shown one; true when it has just been shown.
bool Flip(const ScreenPath& path) {
  // The state is read back after the change, so a caller can act only on opening, such as playing
  // the click sound.
  GameObject& object = Panel().Find(path);
  object.SetActive(!object.ActiveSelf());
  return object.ActiveSelf();
}

// Typed passwords do not linger in the fields once they were used.
void ClearField(const ScreenPath& path) { FieldAt(path).SetText({}); }
void Forget(std::string& secret) {
  // clear() only has to set the length to zero and may leave the characters in the buffer, so they
  // are overwritten first.
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

// Without a member this is the path of the whole record, used to test for a code and to create it;
// with one it is a single value, as in "referralcodes/<code>/count".
std::string CodePath(const std::string& code, std::string_view member = {}) {
  return member.empty() ? "referralcodes/" + code : fmt::format("referralcodes/{}/{}", code, member);
}
std::string UserPath(const platform::AuthUser& user, std::string_view member) {
  return fmt::format("users/{}/{}", user.userId, member);
}

}  // namespace

// Binds each handler to a string key. Renaming a method does not change its key, and whatever
// looks the key up depends on that text. ReferralRewardsButton has no key here, because opening
// the rewards view calls it.
void Cloud::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Cloud>("Cloud");
  registry.Register("Cloud.Close", &Cloud::Close);
  registry.Register("Cloud.ToggleSignup", &Cloud::ToggleSignup);
  registry.Register("Cloud.SignupButton", &Cloud::SignupButton);
  registry.Register("Cloud.ResendVerificationEmail", &Cloud::ResendVerificationEmail);
  registry.Register("Cloud.LoginButton", &Cloud::LoginButton);
  registry.Register("Cloud.ResetPassword", &Cloud::ResetPassword);
  registry.Register("Cloud.Logout", &Cloud::Logout);
  registry.Register("Cloud.ToggleCloudSaveWarning", &Cloud::ToggleCloudSaveWarning);
  registry.Register("Cloud.ToggleCloudLoadWarning", &Cloud::ToggleCloudLoadWarning);
  registry.Register("Cloud.CloudSaveButton", &Cloud::CloudSaveButton);
  registry.Register("Cloud.CloudLoadButton", &Cloud::CloudLoadButton);
  registry.Register("Cloud.ToggleReferralRewards", &Cloud::ToggleReferralRewards);
  registry.Register("Cloud.GenerateReferralCodeButton", &Cloud::GenerateReferralCodeButton);
  registry.Register("Cloud.CopyCodeButton", &Cloud::CopyCodeButton);
  registry.Register("Cloud.ToggleIHaveAReferralCode", &Cloud::ToggleIHaveAReferralCode);
  registry.Register("Cloud.SubmitReferralCodeButton", &Cloud::SubmitReferralCodeButton);
}

// --- Showing the panel -------------------------------------------------------------------

void Cloud::Awake() {
  // These pointers start out null and are used without a check in the rest of the class, so this
  // has to run before any handler or routine.
  GameObject& panel = Object();
  signup_ = &panel.Find(SIGNUP);
  signupMsg_ = &panel.Find(SIGNUP_MSG).Get<platform::Text>();
  login_ = &panel.Find(LOGIN);
  loginMsg_ = &panel.Find(LOGIN_MSG).Get<platform::Text>();
  loggedin_ = &panel.Find(LOGGEDIN);
  loggedinMsg_ = &panel.Find(LOGGEDIN_MSG).Get<platform::Text>();
}

void Cloud::OnEnable() {
  ButtonAt(CLOUD_SAVE).interactable = true;
  ButtonAt(CLOUD_LOAD).interactable = true;
  // The flag may have changed since the panel was last shown, so the button is set from the saved
  // game on each opening.
  DetectIsSubmittedReferralCode();
  // The session is looked up on the first opening only. After that, login and logout switch the
  // views themselves, and the panel reopens in the view it was left in.
  if (!shownBefore_) {
    shownBefore_ = true;
    IsUserLoggedIn();
  }
}

// Closing the panel ends a step where it waits; what that step had locked is
// put back so the panel is usable when it opens again.
void Cloud::OnDisable() {
  GameObject& panel = Object();
  // After a successful cloud load the lock must outlast closing the panel, since the player has
  // been asked to restart. In all other cases a routine cut short here would leave it on for good.
  if (!replacedByCloudLoad_) panel.Find(LOCK).SetActive(false);
  for (const ScreenPath* button : {&SIGNUP_BUTTON, &LOGIN_BUTTON, &LOGIN_SIGNUP, &LOGIN_FORGOT})
    panel.Find(*button).Get<platform::Button>().interactable = true;
}

void Cloud::IsUserLoggedIn() {
  const auto user = online::CurrentUser();
  // Registration leaves an unverified user current, so that the email can be sent again. Being
  // signed in is therefore not enough to show the logged-in view.
  if (!user || !user->isEmailVerified) return;
  login_->SetActive(false);
  loggedin_->SetActive(true);
  TextAt(LOGGEDIN_EMAIL).text = user->email;
}

void Cloud::Close() { Object().SetActive(false); }

void Cloud::SetLoginButtonsInteractable(bool interactable) {
  for (const ScreenPath* button : {&LOGIN_BUTTON, &LOGIN_SIGNUP, &LOGIN_FORGOT})
    ButtonAt(*button).interactable = interactable;
}

void Cloud::SetLocked(bool locked) { SetActive(LOCK, locked); }

// --- Sign-up -------------------------------------------------------------------------------

void Cloud::ToggleSignup() {
  // Sign-up and login are shown in turn, never both. Opening sign-up also resets the whole form,
  // because a successful registration leaves its fields disabled and its main button replaced by
  // the resend and login buttons.
  const bool shown = !signup_->ActiveSelf();
  signup_->SetActive(shown);
  if (shown) game::PlayClickAudio();
  login_->SetActive(!shown);
  if (!shown) return;
  signupMsg_->text.clear();
  for (const ScreenPath* field : {&SIGNUP_EMAIL, &SIGNUP_NEW_PASSWORD, &SIGNUP_CONFIRM_PASSWORD}) {
    FieldAt(*field).SetText({});
    FieldAt(*field).interactable = true;
  }
  SetActive(SIGNUP_BUTTON, true);
  ButtonAt(SIGNUP_BUTTON).interactable = true;
  SetActive(SIGNUP_RESEND, false);
  SetActive(SIGNUP_LOGIN, false);
}

void Cloud::SignupButton() {
  game::PlayClickAudio();
  // With a limit of 5, attempts made at counter values 0 to 4 go through and later presses do
  // nothing. The counter only rises once the input has passed its checks, so typing mistakes cost
  // no attempt.
  if (signupCounter >= signupLimit) return;
  signupMsg_->text.clear();
  const std::string email = TrimmedEmail(FieldAt(SIGNUP_EMAIL).Text());
  std::string newPassword = FieldAt(SIGNUP_NEW_PASSWORD).Text();
  std::string confirmation = FieldAt(SIGNUP_CONFIRM_PASSWORD).Text();
  const auto fault = SignupInputFault(email, newPassword, confirmation);
  // The check has shown both entries to be equal if there is no fault, so one copy can go now and
  // the confirmation is the one sent. The fault points to a literal and stays valid after the
  // wipe.
  Forget(newPassword);
  if (fault) {
    Forget(confirmation);
    signupMsg_->text = std::string(*fault);
    return;
  }
  ++signupCounter;
  signupMsg_->text = "Registering...";
  // Keeps a second registration from starting while this one waits. RegisterUser enables the
  // button again on failure, and OnDisable does so if the panel is closed meanwhile.
  ButtonAt(SIGNUP_BUTTON).interactable = false;
  StartRoutine(RegisterUser(email, std::move(confirmation)));
}

platform::Routine Cloud::RegisterUser(std::string email, std::string password) {
  auto task = online::Auth().CreateUserWithEmailAndPassword(email, password);
  // Wiped before the wait, because the routine's parameters live on until it ends and would
  // otherwise hold the password all that time.
  Forget(password);
  co_await online::Completion(task, GetScene());
  ClearField(SIGNUP_NEW_PASSWORD);
  ClearField(SIGNUP_CONFIRM_PASSWORD);
  if (task.IsFaulted()) {
    // The general text is set first and then replaced when the error code says that the address is
    // already registered.
    signupMsg_->text = online::FailureText("Registration failed.", task);
    if (task.Error().code == static_cast<int>(platform::OnlineErrorCode::EMAIL_ALREADY_IN_USE))
      signupMsg_->text = "This email address already has an account.";
    ButtonAt(SIGNUP_BUTTON).interactable = true;
    co_return;
  }
  online::Auth().SendEmailVerification();
  signupMsg_->text =
      "We've sent you an email with a link to activate your account! If you have not received an email yet, please "
      "check your spam/junk folder.";
  // The account exists now, so the form is frozen and only resending or going to the login
  // remains. ToggleSignup undoes this the next time the form is opened.
  for (const ScreenPath* field : {&SIGNUP_EMAIL, &SIGNUP_NEW_PASSWORD, &SIGNUP_CONFIRM_PASSWORD})
    FieldAt(*field).interactable = false;
  SetActive(SIGNUP_BUTTON, false);
  SetActive(SIGNUP_RESEND, true);
  SetActive(SIGNUP_LOGIN, true);
}

void Cloud::ResendVerificationEmail() {
  // Counted before the test, hence the comparison with > instead of >=: with a limit of 5, presses
  // 1 to 5 can send and the sixth is ignored. A press without a current user counts too.
  ++sendVerificationEmailCounter;
  if (!online::CurrentUser() || sendVerificationEmailCounter > sendVerificationEmailLimit) return;
  game::Services().log.Write(fmt::format("resending: {}", sendVerificationEmailCounter));
  online::Auth().SendEmailVerification();
  signupMsg_->text =
      "Resent verification email! If you have not received an email yet, please check your spam/junk folder.";
}

// --- Login, reset, logout -----------------------------------------------------------------

void Cloud::LoginButton() {
  game::PlayClickAudio();
  if (loginCounter >= loginLimit) return;
  const std::string email = TrimmedEmail(FieldAt(LOGIN_EMAIL).Text());
  std::string password = FieldAt(LOGIN_PASSWORD).Text();
  // Input that fails here is reported without using up one of the login attempts.
  if (const auto fault = LoginInputFault(email, password)) {
    Forget(password);
    loginMsg_->text = std::string(*fault);
    return;
  }
  ++loginCounter;
  loginMsg_->text = "Logging in...";
  // Login, the switch to sign-up and the password reset are all blocked, so none of them can start
  // while the sign-in is under way. LoginUser releases them on failure.
  SetLoginButtonsInteractable(false);
  StartRoutine(LoginUser(email, std::move(password)));
}

platform::Routine Cloud::LoginUser(std::string email, std::string password) {
  auto task = online::Auth().SignInWithEmailAndPassword(email, password);
  Forget(password);
  co_await online::Completion(task, GetScene());
  ClearField(LOGIN_PASSWORD);
  if (task.IsFaulted()) {
    loginMsg_->text = online::FailureText("Log in failed.", task);
    SetLoginButtonsInteractable(true);
    co_return;
  }
  const auto user = online::CurrentUser();
  // On success the login buttons stay disabled through the redirect. They are enabled again by
  // DelayedTransitionToLogin after a logout, or when the panel closes.
  if (user && user->isEmailVerified) {
    loginMsg_->text = "Logged in! Redirecting...";
    StartRoutine(DelayedTransitionToLoggedIn());
    co_return;
  }
  loginMsg_->text = "Email address is not verified.";
  // The sign-in itself succeeded, so the unverified user has to be signed out again, or
  // CurrentUser() would go on returning that account to the other actions.
  online::Auth().SignOut();
  SetLoginButtonsInteractable(true);
}

platform::Routine Cloud::DelayedTransitionToLoggedIn() {
  co_await platform::Wait(LOGGED_IN_DELAY);
  login_->SetActive(false);
  loggedin_->SetActive(true);
  loggedinMsg_->text.clear();
  // Read again after the wait instead of being handed over; if the user is gone by then, the
  // address is left empty.
  const auto user = online::CurrentUser();
  TextAt(LOGGEDIN_EMAIL).text = user ? user->email : std::string();
}

void Cloud::ResetPassword() {
  game::PlayClickAudio();
  if (resetPasswordCounter >= resetPasswordLimit) return;
  // The address comes from the login form, which has no separate field for a reset. One that fails
  // the check does not count towards the limit.
  const std::string email = TrimmedEmail(FieldAt(LOGIN_EMAIL).Text());
  if (const auto fault = ResetInputFault(email)) {
    loginMsg_->text = std::string(*fault);
    return;
  }
  ++resetPasswordCounter;
  loginMsg_->text = "Password reset email sent.";
  online::Auth().SendPasswordResetEmail(email);
}

void Cloud::Logout() {
  game::PlayClickAudio();
  if (!online::CurrentUser()) return;
  loggedinMsg_->text = "Logged out! Redirecting...";
  // The sign-out takes place at once and only the change of view is delayed, so the logged-in view
  // is still visible for a moment without a user. The routine locks it for that time.
  online::Auth().SignOut();
  StartRoutine(DelayedTransitionToLogin());
}

platform::Routine Cloud::DelayedTransitionToLogin() {
  SetLocked(true);
  co_await platform::Wait(LOGGED_OUT_DELAY);
  login_->SetActive(true);
  loggedin_->SetActive(false);
  SetLocked(false);
  // Both fields are emptied so that the next person at the login form does not find the previous
  // entries.
  ClearField(LOGIN_EMAIL);
  ClearField(LOGIN_PASSWORD);
  loginMsg_->text.clear();
  // Needed because a successful login leaves these buttons disabled.
  SetLoginButtonsInteractable(true);
}

// --- Cloud save and load --------------------------------------------------------------------

void Cloud::ToggleCloudSaveWarning() {
  // Also called by CloudSave to close the warning. It is a toggle, so it closes only if the
  // warning is open at that moment; hiding plays no sound.
  if (Flip(CLOUD_SAVE_WARNING)) game::PlayClickAudio();
}

void Cloud::ToggleCloudLoadWarning() {
  if (Flip(CLOUD_LOAD_WARNING)) game::PlayClickAudio();
}

void Cloud::CloudSaveButton() {
  game::PlayClickAudio();
  // The press is counted before the test, so with a limit of 5 the sixth press is the first to be
  // ignored.
  if (++cloudSaveCounter > cloudSaveLimit) return;
  StartRoutine(CloudSave());
}

// The copy leaves the leaderboard cache out without touching the running game.
platform::Routine Cloud::CloudSave() {
  const auto user = online::CurrentUser();
  if (!user) co_return;
  // The copy is turned into JSON right here, before the first wait, so changes made to the game
  // during the upload are not part of it.
  auto task =
      online::Database().GetReference(UserPath(*user, "gameData")).SetRawJsonValueAsync(CloudCopyJson(game::SavedGame()));
  loggedinMsg_->text = "Cloud saving...";
  ToggleCloudSaveWarning();
  SetLocked(true);
  co_await online::Completion(task, GetScene());
  co_await platform::Wait(AFTER_CLOUD_STEP);
  loggedinMsg_->text = task.IsFaulted() ? online::FailureText("Cloud save failed.", task) : "Cloud save success.";
  SetLocked(false);
}

void Cloud::CloudLoadButton() {
  game::PlayClickAudio();
  // Unlike saving, loading has no press limit.
  StartRoutine(CloudLoad());
}

platform::Routine Cloud::CloudLoad() {
  const auto user = online::CurrentUser();
  if (!user) co_return;
  auto task = online::Database().GetReference(UserPath(*user, "gameData")).GetValueAsync();
  loggedinMsg_->text = "Cloud loading...";
  ToggleCloudLoadWarning();
  SetLocked(true);
  co_await online::Completion(task, GetScene());
  co_await platform::Wait(AFTER_CLOUD_STEP);
  // Each failing exit from here on has to release the lock itself and leaves the running game as
  // it was.
  if (task.IsFaulted()) {
    loggedinMsg_->text = online::FailureText("Cloud load failed.", task);
    SetLocked(false);
    co_return;
  }
  // No value here means that the read worked but nothing is stored for this user, which gets its
  // own message.
  const auto& json = task.Result().GetRawJsonValue();
  if (!json) {
    loggedinMsg_->text = "Nothing to Cloud load.";
    SetLocked(false);
    co_return;
  }
  // The copy is read into a separate State first, so unreadable data is turned down before
  // anything in the current game has been touched.
  std::optional<State> loaded = ReadCloudCopy(*json);
  if (!loaded) {
    game::Services().log.Write("Cloud load catched: the cloud copy is not a saved game");
    loggedinMsg_->text = "Cloud load failed.";
    SetLocked(false);
    co_return;
  }
  // The reminders of the game being replaced would otherwise fire with nobody to cancel them.
  platform::Services& services = game::Services();
  // This has to come before the assignment below, as it works on the reminders stored in the old
  // game.
  CancelStoredReminders(game::SavedGame(), services.notifications, services.log);
  game::SavedGame() = std::move(*loaded);
  game::Save("Saving cloud load");
  // Makes OnDisable keep the lock, which is also not released here. OnEnable makes the save and
  // load buttons interactable again on reopening, so it is the lock, not the disabled buttons,
  // that carries over.
  replacedByCloudLoad_ = true;
  loggedinMsg_->text = "Cloud load success.\nPlease restart app.";
  for (const ScreenPath* button :
       {&LOG_OUT, &CLOUD_SAVE, &CLOUD_LOAD, &REFERRAL_REWARDS_BUTTON, &I_HAVE_A_REFERRAL_CODE})
    ButtonAt(*button).interactable = false;
}

// --- Referral codes ---------------------------------------------------------------------------

void Cloud::DetectIsSubmittedReferralCode() {
  // A player who has already submitted a code cannot open the input again. This runs on each
  // opening of the panel and right after a successful submit.
  ButtonAt(I_HAVE_A_REFERRAL_CODE).interactable = !game::SavedGame().isSubmittedReferralCode;
}

void Cloud::ToggleReferralRewards() {
  // Only opening fetches the data; closing returns here and uses up none of the limited presses.
  if (!Flip(REFERRAL_REWARDS)) return;
  game::PlayClickAudio();
  ReferralRewardsButton();
}

void Cloud::ToggleIHaveAReferralCode() {
  if (Flip(REFERRAL_CODE_INPUT)) game::PlayClickAudio();
}

// Fetching, generating and submitting share this one counter. The press that brings it up to the
// limit is already refused: with 15, the first 14 go through. A refused press starts no routine
// and shows no message.
bool Cloud::ReferralPressAllowed() { return ++referralInteractionCounter < referralInteractionLimit; }

void Cloud::ReferralRewardsButton() {
  if (ReferralPressAllowed()) StartRoutine(ReferralRewardsFetchData());
}

void Cloud::GenerateReferralCodeButton() {
  if (ReferralPressAllowed()) StartRoutine(GenerateReferralCode());
}

void Cloud::SubmitReferralCodeButton() {
  if (ReferralPressAllowed()) StartRoutine(ReferralCodeSubmit());
}

void Cloud::ShowReferralCode(const std::string& code) {
  // Switches between two states: with a code, the text and the copy button are shown; without one,
  // only the button to generate it. It also releases the lock, so a routine that ends with this
  // call needs no unlock of its own.
  const bool hasCode = !code.empty();
  SetActive(GENERATE_CODE, !hasCode);
  SetActive(YOUR_CODE, hasCode);
  TextAt(YOUR_CODE).text = hasCode ? "Your referral code: " + code : std::string();
  mostRecentReferralCode = code;
  SetActive(CTA, hasCode);
  SetActive(COPY_CODE, hasCode);
  SetLocked(false);
}

platform::Routine Cloud::ReferralRewardsFetchData() {
  const auto user = online::CurrentUser();
  if (!user) co_return;
  SetLocked(true);
  platform::OnlineDatabase& database = online::Database();
  auto codeTask = database.GetReference(UserPath(*user, "referralCode")).GetValueAsync();
  co_await online::Completion(codeTask, GetScene());
  std::string code;
  // A missing entry becomes an empty code, which leads to the generate button below.
  if (!codeTask.IsFaulted()) code = codeTask.Result().ValueText().value_or("");
  // A failed read must not be shown as an empty code, since that would offer a new code to a user
  // who may already have one.
  if (codeTask.IsFaulted()) {
    loggedinMsg_->text = online::FailureText(REFERRALS_NOT_READ, codeTask);
    SetLocked(false);
    co_return;
  }
  if (code.empty()) {
    ShowReferralCode({});
    co_return;
  }
  // Both reads are started before the first wait, so they run side by side and the order of the
  // two waits does not matter.
  auto countTask = database.GetReference(CodePath(code, "count")).GetValueAsync();
  auto markTask = database.GetReference(CodePath(code, "countBeforeRedeem")).GetValueAsync();
  co_await online::Completion(countTask, GetScene());
  co_await online::Completion(markTask, GetScene());
  // Results are only read from tasks that did not fail; a failed or non-integer value becomes
  // empty and skips the reward step below.
  const auto count = countTask.IsFaulted() ? std::nullopt : countTask.Result().ValueInteger();
  const auto mark = markTask.IsFaulted() ? std::nullopt : markTask.Result().ValueInteger();
  if (countTask.IsFaulted() || markTask.IsFaulted())
    loggedinMsg_->text = online::FailureText(REFERRALS_NOT_READ, countTask.IsFaulted() ? countTask : markTask);
  if (count && mark) {
    TextAt(TOTAL_REFERRALS).text = fmt::format("Total referrals: {}", *count);
    // The mark is the count up to which rewards have been collected. With mark 2 and count 5, the
    // reward covers the step from 2 to 5 and the mark is written as 5; the next fetch finds 5 < 5
    // false and pays nothing.
    if (*mark < *count) {
      const ReferralReward reward = RewardForReferrals(*mark, *count);
      auto markWrite = database.GetReference(CodePath(code, "countBeforeRedeem")).SetValueAsync(*count);
      co_await online::Completion(markWrite, GetScene());
      // Paid only once the mark has moved, so the same referrals are never paid twice.
      if (markWrite.IsFaulted()) {
        game::Services().log.Write(
            fmt::format("Referral rewards catched: {}", markWrite.Error().message));
        loggedinMsg_->text = online::FailureText("Referral rewards could not be collected. Please try again.",
                                                 markWrite);
      } else {
        PayReferralReward(reward.carrots, reward.energy, reward.unlocksSkin);
      }
    }
  }
  // Reached even if the counts could not be read or the reward not collected: the code itself is
  // known, and the lock still has to be released.
  ShowReferralCode(code);
}

void Cloud::PayReferralReward(int carrots, int energy, bool unlocksSkin) {
  State& state = game::SavedGame();
  if (unlocksSkin) {
    TextAt(REDEEMED_MSG).text = "You UNLOCKED the Holographic Skin in the store (rabbit icon)!";
    // The list is searched first so that a skin the player already has is not added a second time;
    // the message appears either way.
    const bool owned = std::ranges::any_of(state.ownedItems,
                                           [](const OwnedItem& item) { return item.id == REFERRAL_SKIN_ID; });
    if (!owned) {
      OwnedItem skin;
      skin.isBunnyCostume = true;
      skin.id = std::string(REFERRAL_SKIN_ID);
      skin.category = "carrots";
      skin.bunnyCostumeCategory = "skin";
      state.ownedItems.push_back(std::move(skin));
      Store::ForceRefreshStore();
    }
  }
  // Both amounts must be at least 1, otherwise neither is paid: energy 5 with carrots 0 adds
  // nothing.
  if (energy < 1 || carrots < 1) return;
  // The energy amount is kept in the field coins, and its gain display goes by that name too.
  state.coins = SaturatingAdd(state.coins, energy);
  game::StartInSlot(game::GainShow::COINS, energy);
  state.carrots = SaturatingAdd(state.carrots, carrots);
  game::StartInSlot(game::GainShow::CARROTS, carrots);
  game::UpdateDisplayInfo();
  game::Save("Saving earned energy and carrots from referral rewards");
}

// A code is created only where none exists, so another owner's record is never replaced.
platform::Routine Cloud::GenerateReferralCode() {
  const auto user = online::CurrentUser();
  if (!user) co_return;
  SetLocked(true);
  platform::OnlineDatabase& database = online::Database();
  // Doubled braces are literal ones in the format string, and dump() adds the quotes and escapes
  // to the address. The owner's address thus starts the list that ReferralCodeSubmit checks a
  // submitter against.
  const std::string record =
      fmt::format(R"({{"count":0,"countBeforeRedeem":0,"emails":{}}})", nlohmann::json(user->email).dump());
  for (int draw = 0; draw < CODE_DRAWS; ++draw) {
    const std::string code = DrawReferralCode();
    auto existing = database.GetReference(CodePath(code)).GetValueAsync();
    co_await online::Completion(existing, GetScene());
    if (existing.IsFaulted()) {
      loggedinMsg_->text = online::FailureText("Failed to generate a referral code.", existing);
      break;
    }
    // The code is taken, so the next of the five draws tries another.
    if (existing.Result().Exists()) continue;
    auto create = database.GetReference(CodePath(code)).SetRawJsonValueAsync(record);
    co_await online::Completion(create, GetScene());
    if (create.IsFaulted()) {
      // A write refused for lack of permission is treated like a taken code and leads to a new
      // draw; any other error ends the attempt with a message.
      if (create.Error().code == static_cast<int>(platform::OnlineErrorCode::PERMISSION_DENIED)) continue;
      loggedinMsg_->text = online::FailureText("Failed to generate a referral code.", create);
      break;
    }
    // Written only after the record exists, so the user's entry does not point to a code that was
    // never created.
    auto own = database.GetReference(UserPath(*user, "referralCode")).SetValueAsync(code);
    co_await online::Completion(own, GetScene());
    if (own.IsFaulted()) {
      loggedinMsg_->text = online::FailureText("Failed to generate a referral code.", own);
      break;
    }
    ShowReferralCode(code);
    co_return;
  }
  // Reached after an error or when all five draws were used up. The successful path has returned
  // before this, with the lock released by ShowReferralCode.
  SetLocked(false);
}

void Cloud::CopyCodeButton() {
  TextAt(COPY_CODE_LABEL).text = "Copied";
  // Copies the bare code, not the text on screen, which starts with "Your referral code: ".
  game::Services().clipboard.SetText(mostRecentReferralCode);
}

platform::Routine Cloud::ReferralCodeSubmit() {
  const auto user = online::CurrentUser();
  if (!user) co_return;
  SetLocked(true);
  const std::string code = ReferralCodeTyped(FieldAt(CODE_INPUT).Text());
  platform::OnlineDatabase& database = online::Database();
  // Length and characters are checked before any request, so input that cannot be a code is
  // answered without the database. Every branch runs on to the end, where the lock is released and
  // the input closed.
  if (code.size() != REFERRAL_CODE_LENGTH) {
    loggedinMsg_->text = "Referral code cannot be empty or be less than 6 characters";
  } else if (!IsReferralCode(code)) {
    loggedinMsg_->text = "Referral code not found";  // no code holds other characters
  } else {
    auto countTask = database.GetReference(CodePath(code, "count")).GetValueAsync();
    auto emailsTask = database.GetReference(CodePath(code, "emails")).GetValueAsync();
    co_await online::Completion(countTask, GetScene());
    co_await online::Completion(emailsTask, GetScene());
    const auto count = countTask.IsFaulted() ? std::nullopt : countTask.Result().ValueInteger();
    const auto emails = emailsTask.IsFaulted() ? std::nullopt : emailsTask.Result().ValueText();
    if (countTask.IsFaulted() || emailsTask.IsFaulted()) {
      loggedinMsg_->text = online::FailureText("Referral code not found",
                                               countTask.IsFaulted() ? countTask : emailsTask);
    } else if (!count || !emails) {
      loggedinMsg_->text = "Referral code not found";
    } else if (std::vector<std::string> list = SplitEmails(*emails);
               const auto fault = ReferralSubmitFault(list, user->email)) {
      loggedinMsg_->text = std::string(*fault);
    } else {
      // The count goes first: the service accepts it only from someone not yet listed.
      auto countWrite = database.GetReference(CodePath(code, "count")).SetValueAsync(*count + 1);
      co_await online::Completion(countWrite, GetScene());
      // The list was declared in the condition of the branch above and is still in scope here.
      // Adding the address is what lets a later submit find this user in it.
      list.push_back(user->email);
      // If the count was refused, the list is not sent; the failed task stands in for it, so the
      // wait and the checks below work the same in both cases.
      auto emailsWrite = countWrite.IsFaulted()
                             ? countWrite
                             : database.GetReference(CodePath(code, "emails")).SetValueAsync(JoinEmails(list));
      co_await online::Completion(emailsWrite, GetScene());
      if (countWrite.IsFaulted() || emailsWrite.IsFaulted()) {
        const auto& failed = countWrite.IsFaulted() ? countWrite : emailsWrite;
        game::Services().log.Write(fmt::format("Referral code submit catched: {}", failed.Error().message));
        loggedinMsg_->text = online::FailureText("Referral code could not be submitted. Please try again.", failed);
      } else {
        // Set only when both writes succeeded, so after a failure the input can be opened again
        // for another try.
        game::SavedGame().isSubmittedReferralCode = true;
        game::Save("Saving submitted referral code flag");
        DetectIsSubmittedReferralCode();
        loggedinMsg_->text = "Success!";
      }
    }
  }
  SetLocked(false);
  SetActive(REFERRAL_CODE_INPUT, false);
}

}  // namespace tidewell

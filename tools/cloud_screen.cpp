// The account panel "Cloud": its sign-up, login and logged-in views, the
// cloud save and load confirmations and the two referral views; and the page
// "PasswordReset" that a password-reset link opens.
#include <string_view>
#include <utility>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

constexpr float CARD_WIDTH = 940;
// Also the default for CloseButton, so the "×" follows the card when this changes.
constexpr float CARD_HEIGHT = 1400;
constexpr float FIELD_WIDTH = 760;
constexpr int EMAIL_LIMIT = 254;
// Shared by sign-up, login and reset, so a password accepted by one form can also be typed in full
// in the others.
constexpr int PASSWORD_LIMIT = 128;

// Every view stretches over the same area, so only one should be active at a time. Login starts
// active; Signup and Loggedin do not.
Json View(std::string_view name, bool active, Json children) {
  Json view = Object(name);
  view["active"] = active;
  view["rect"] = Stretch();
  view["children"] = std::move(children);
  return view;
}

// The default suits the 1400-high card: its top edge is at 700, so the title's centre lies 110
// below. The reset page is 1000 high and passes 390 to keep the same distance.
Json Title(std::string_view text, float y = 590) {
  return Label("Title", Rect(0, y, 800, 100), text, {.size = 60, .bold = true});
}

// Starts empty, in the error colour. y is the centre of a box 200 high, so -270 covers -170 to
// -370.
Json Message(std::string_view name, float y) {
  return Label(name, Rect(0, y, 820, 200), "", {.size = 36, .color = palette::ERROR_TEXT});
}

// The masked key is written only for password fields; other fields leave it out.
Json Field(std::string_view name, float y, std::string_view placeholder, int limit, bool masked) {
  Json field = InputField(name, Rect(0, y, FIELD_WIDTH, 100), placeholder, limit);
  if (masked) field["inputField"]["masked"] = true;
  return field;
}

// The sign-up button and the hidden resend button share y -20, so whatever reveals one must hide
// the other. SignUpButton, LoginButton and EmailInput are also names in the Login view, so a
// lookup has to include the view.
Json Signup() {
  return View("Signup", false,
              Json::array({Title("Create an account"),
                           Field("EmailInput", 380, "E-mail address", EMAIL_LIMIT, false),
                           Field("NewPasswordInput", 250, "New password (6 or more characters)", PASSWORD_LIMIT, true),
                           Field("ConfirmPasswordInput", 120, "Confirm the password", PASSWORD_LIMIT, true),
                           Button("SignUpButton", Rect(0, -20, 460, 110), "Sign up", "Cloud.SignupButton"),
                           Hidden(Button("ResendVerificationEmailButton", Rect(0, -20, 620, 110),
                                         "Resend the e-mail", "Cloud.ResendVerificationEmail",
                                         {.color = palette::BUTTON_SOFT})),
                           Message("SignupMsg", -220),
                           Hidden(Button("LoginButton", Rect(0, -430, 460, 100), "Back to log in", "Cloud.ToggleSignup",
                                         {.color = palette::BUTTON_SOFT}))}));
}

// SignUpButton here only switches views through Cloud.ToggleSignup; the one in Signup submits the
// form. The message box reaches down to -370 and that button starts at -380, so there is little
// room to move either.
Json Login() {
  return View("Login", true,
              Json::array({Title("Your account"),
                           Label("Intro", Rect(0, 460, 820, 120),
                                 "Log in to save your game to the cloud and to share referral codes.", {.size = 36}),
                           Field("EmailInput", 300, "E-mail address", EMAIL_LIMIT, false),
                           Field("PasswordInput", 170, "Password", PASSWORD_LIMIT, true),
                           Button("LoginButton", Rect(0, 30, 460, 110), "Log in", "Cloud.LoginButton"),
                           Button("ForgotPassword", Rect(0, -100, 460, 90), "Forgot password?", "Cloud.ResetPassword",
                                  {.color = palette::LINK, .captionSize = 34}),
                           Message("LoginMsg", -270),
                           Button("SignUpButton", Rect(0, -430, 460, 100), "Create an account", "Cloud.ToggleSignup",
                                  {.color = palette::BUTTON_SOFT})}));
}

// `confirm` is the handler behind "Yes" and `toggle` the one behind "Cancel". The callers pass the
// same toggle that their opening button uses, so one handler both opens and closes the popup.
Json Confirmation(std::string_view name, std::string_view question, std::string_view confirm,
                  std::string_view toggle) {
  return Popup(name, {.width = 860, .height = 520},
               Json::array({Label("Question", Rect(0, 90, 780, 240), question, {.size = 40}),
                            Button("ConfirmButton", Rect(-190, -160, 320, 100), "Yes", confirm),
                            Button("CancelButton", Rect(190, -160, 320, 100), "Cancel", toggle,
                                   {.color = palette::BUTTON_SOFT})}));
}

// Holds the parts for two states, all hidden at first: the code with its explanation and copy
// button, or the button that makes a code. The explanation and the make button are both centred at
// y 40, so they must not be shown together.
Json ReferralRewards() {
  return Popup(
      "ReferralRewards", {.width = 900, .height = 1000},
      Json::array({Label("Title", Rect(0, 400, 800, 100), "Referral rewards", {.size = 56, .bold = true}),
                   Label("TotalReferralsText", Rect(0, 290, 800, 70), "Total referrals: 0", {.size = 40}),
                   Hidden(Label("YourCodeText", Rect(0, 190, 800, 80), "", {.size = 44, .bold = true})),
                   Hidden(Label("CTA", Rect(0, 40, 800, 200),
                                "Give your code to friends. Each friend who enters it earns you carrots and energy, "
                                "and the fifth unlocks the Holographic Skin!",
                                {.size = 34})),
                   Hidden(Button("CopyCodeButton", Rect(0, -120, 420, 100), "Copy code", "Cloud.CopyCodeButton")),
                   Hidden(Button("GenerateCodeButton", Rect(0, 40, 520, 110), "Make my code",
                                 "Cloud.GenerateReferralCodeButton")),
                   Label("RedeemedMsgText", Rect(0, -260, 800, 140), "", {.size = 36, .color = palette::GOOD}),
                   Button("CloseButton", Rect(0, -420, 360, 100), "Close", "Cloud.ToggleReferralRewards",
                          {.color = palette::BUTTON_SOFT})}));
}

// The input takes 6 characters, the length of the sample code in its placeholder. Cancel uses the
// same toggle as the button in Loggedin that opens this popup.
Json ReferralCodeInput() {
  return Popup(
      "ReferralCodeInput", {.width = 860, .height = 600},
      Json::array({Label("Title", Rect(0, 200, 780, 90), "Enter a friend's code", {.size = 50, .bold = true}),
                   InputField("CodeInput", Rect(0, 60, 500, 110), "ABC123", 6, 52),
                   Button("SubmitButton", Rect(-190, -160, 320, 100), "Submit", "Cloud.SubmitReferralCodeButton"),
                   Button("CloseButton", Rect(190, -160, 320, 100), "Cancel", "Cloud.ToggleIHaveAReferralCode",
                          {.color = palette::BUTTON_SOFT})}));
}

Json Loggedin() {
  // Keeps the four main buttons the same size. Their y values step by 140 and each is 110 high,
  // which leaves gaps of 30.
  auto action = [](std::string_view name, float y, std::string_view caption, std::string_view handler) {
    return Button(name, Rect(0, y, 620, 110), caption, handler);
  };
  // The confirmations and referral popups come after the buttons so that they are drawn over them,
  // and the lock is last so that it covers the popups too.
  return View(
      "Loggedin", false,
      Json::array({Title("Your account"), Label("LoggedinEmail", Rect(0, 480, 820, 70), "", {.size = 38}),
                   action("CloudSave", 320, "Save to the cloud", "Cloud.ToggleCloudSaveWarning"),
                   action("CloudLoad", 180, "Load from the cloud", "Cloud.ToggleCloudLoadWarning"),
                   action("ReferralRewardsButton", 40, "My referral code", "Cloud.ToggleReferralRewards"),
                   action("IHaveAReferralCodeButton", -100, "I have a referral code", "Cloud.ToggleIHaveAReferralCode"),
                   Message("LoggedinMsg", -270),
                   Button("LogOut", Rect(0, -430, 460, 100), "Log out", "Cloud.Logout",
                          {.color = palette::BUTTON_SOFT}),
                   Confirmation("CloudSaveWarning",
                                "Save this game to the cloud? It replaces the game saved there before.",
                                "Cloud.CloudSaveButton", "Cloud.ToggleCloudSaveWarning"),
                   Confirmation("CloudLoadWarning",
                                "Load the game saved in the cloud? It replaces the game on this device.",
                                "Cloud.CloudLoadButton", "Cloud.ToggleCloudLoadWarning"),
                   ReferralRewards(), ReferralCodeInput(), OnlineLock()}));
}

// The "×" in the card's top right corner; `cardHeight` is the card's.
Json CloseButton(std::string_view handler, float cardHeight = CARD_HEIGHT) {
  // Puts the button 25 units inside the corner: on the 1400-high card its centre is at 630 and its
  // top at 675, below the edge at 700. The fixed x of 400 gives the same margin only for a card
  // CARD_WIDTH wide.
  return Button("CloseButton", Rect(400, cardHeight / 2 - 70, 90, 90), "×", handler,
                {.color = palette::BUTTON_SOFT, .captionSize = 56});
}

// The order of children matters. The "×" comes after Signup and Login, so it is drawn over them,
// but before Loggedin, so that view's popups and lock are drawn over the "×".
Json Cloud() {
  Json cloud = Popup("Cloud", {.width = CARD_WIDTH, .height = CARD_HEIGHT},
                     Json::array({Signup(), Login(), CloseButton("Cloud.Close"), Loggedin()}));
  cloud["behaviours"] = Json::array({"Cloud"});
  return cloud;
}

// What the page shows in place of its form once the link is used up: the outcome and "OK".
Json Done() {
  // Its box spans y -270 to 230, across the password fields and the submit button, so the form has
  // to be hidden when this is shown.
  Json done = Hidden(Object("Done"));
  done["rect"] = Rect(0, -20, 820, 500);
  done["children"] = Json::array({Label("DoneText", Rect(0, 100, 820, 200), "", {.size = 40}),
                                  Button("OkButton", Rect(0, -150, 460, 110), "OK", "PasswordReset.Close")});
  return done;
}

Json PasswordReset() {
  // Passed to both Popup and CloseButton, which must agree or the "×" leaves its corner.
  constexpr float PAGE_HEIGHT = 1000;
  Json page = Popup(
      "PasswordReset", {.width = CARD_WIDTH, .height = PAGE_HEIGHT},
      Json::array({Title("Set a new password", 390),
                   Label("Intro", Rect(0, 280, 820, 120), "Choose a new password for your Tidewell account.",
                         {.size = 36}),
                   Field("NewPasswordInput", 140, "New password (6 or more characters)", PASSWORD_LIMIT, true),
                   Field("ConfirmPasswordInput", 10, "Confirm the password", PASSWORD_LIMIT, true),
                   Button("SetPasswordButton", Rect(0, -130, 460, 110), "Set password",
                          "PasswordReset.SetPasswordButton"),
                   Message("Message", -300), Done(), CloseButton("PasswordReset.Close", PAGE_HEIGHT),
                   OnlineLock()}));
  // The handlers named on this page are PasswordReset ones, so it does not depend on the Cloud
  // panel's handlers.
  page["behaviours"] = Json::array({"PasswordReset"});
  return page;
}

}  // namespace

// Outside the unnamed namespace, so other sources can use it too. Each call builds a new hidden
// tree, which gives the account panel and the reset page a lock each.
Json OnlineLock() {
  // The null handler means that tapping the dark background does not dismiss the lock; code has to
  // hide it again when the wait ends.
  Json lock = Hidden(DarkBackground(nullptr, "lock"));
  lock["children"] = Json::array({Label("Text", Rect(0, 0, 600, 100), "Please wait...",
                                        {.size = 48, .bold = true, .color = palette::PANEL})});
  return lock;
}

// The reset page is a file of its own rather than a view inside Cloud, so it can be shown without
// the account panel.
GeneratedFiles CloudScreen() { return {{"cloud.json", Cloud()}, {"password_reset.json", PasswordReset()}}; }

}  // namespace tidewell::panels

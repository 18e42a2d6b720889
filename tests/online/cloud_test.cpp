/*
 * Drives the account panel through its sign-up, login and logged-in views, with fake account and
 * database services behind it. A test types into fields, taps buttons and lets time run, then
 * checks the views, messages and locks as well as the calls and data the fakes recorded. The fakes
 * can refuse the next call or hold their answers, which is how failures and time-outs are reached.
 * The cloud copy is kept apart from the running game, so save and load tests compare both.
 */
#include <gtest/gtest.h>

#include "core/game.h"
#include "online/online_calls.h"
#include "online_panel_fixture.h"

namespace tidewell::testing {
namespace {

using platform::OnlineErrorCode;

class CloudTest : public OnlinePanelFixture {
 protected:
  void OpenPanel() {
    Object("Canvas/Cloud").SetActive(true);
    Frame();
  }
  // Runs 3.2 seconds after the tap, enough for the answer and the change of view. A test that
  // looks at a login still under way has to press the button itself.
  void LogIn(const std::string& email, const std::string& password) {
    Type("Canvas/Cloud/Login/EmailInput", email);
    Type("Canvas/Cloud/Login/PasswordInput", password);
    Tap("Canvas/Cloud/Login/LoginButton");
    Run(3.2);
  }
  // A verified user on the logged-in view.
  std::string OpenLoggedIn(std::string_view members = {}) {
    Start(members);
    // The last argument marks the address as verified. Signing in comes before the panel opens,
    // because the panel picks its view from the session it finds.
    const std::string uid = auth.AddAccount("me@x.org", "secret1", true);
    auth.SignInDirectly("me@x.org");
    OpenPanel();
    return uid;
  }
  void Signup(std::string_view email, std::string_view password, std::string_view confirmation) {
    Type("Canvas/Cloud/Signup/EmailInput", email);
    Type("Canvas/Cloud/Signup/NewPasswordInput", password);
    Type("Canvas/Cloud/Signup/ConfirmPasswordInput", confirmation);
    Tap("Canvas/Cloud/Signup/SignUpButton");
    Frame();
  }
};

TEST_F(CloudTest, InvalidSignupsCostNothingAndTheLimitCountsValidOnes) {
  Start();
  OpenPanel();
  Tap("Canvas/Cloud/Login/SignUpButton");
  ASSERT_TRUE(Active("Canvas/Cloud/Signup"));
  EXPECT_FALSE(Active("Canvas/Cloud/Login"));
  // The two passwords differ, so the six attempts end before any call and must not use up the
  // limit tested next.
  for (int i = 0; i < 6; ++i) Signup("a@b", "secret1", "secret2");
  EXPECT_EQ(TextOf("Canvas/Cloud/Signup/SignupMsg"), "Passwords do not match.");
  EXPECT_TRUE(auth.calls.empty());
  // Each attempt has its own address, so the sixth can only be stopped by the limit and not by an
  // address already taken.
  for (int i = 0; i < 6; ++i) Signup("user" + std::to_string(i) + "@b", "secret1", "secret1");
  EXPECT_EQ(auth.calls.size(), 5u * 2);  // each account also gets its verification mail
  EXPECT_EQ(auth.mails.size(), 5u);
}

TEST_F(CloudTest, RegistrationOutcomes) {
  Start();
  auth.AddAccount("taken@x.org", "whatever", true);
  OpenPanel();
  Tap("Canvas/Cloud/Login/SignUpButton");
  // The spaces around the address are dropped before the call, as the recorded call shows.
  Signup(" taken@x.org ", "secret1", "secret1");
  EXPECT_EQ(auth.calls.front(), "CreateUser taken@x.org");
  EXPECT_EQ(TextOf("Canvas/Cloud/Signup/SignupMsg"), "This email address already has an account.");
  EXPECT_TRUE(Interactable("Canvas/Cloud/Signup/SignUpButton"));
  EXPECT_EQ(FieldText("Canvas/Cloud/Signup/NewPasswordInput"), "");

  auth.FailNext(OnlineErrorCode::UNAVAILABLE);
  // The failure is used up by one call and leaves no account behind, so the same address can be
  // registered right after.
  Signup("new@x.org", "secret1", "secret1");
  EXPECT_EQ(TextOf("Canvas/Cloud/Signup/SignupMsg"),
            "Registration failed.\nThe online service cannot be reached. Please try again later.");

  Signup("new@x.org", "secret1", "secret1");
  EXPECT_EQ(auth.mails.back(), "verify new@x.org");
  EXPECT_FALSE(Active("Canvas/Cloud/Signup/SignUpButton"));
  EXPECT_TRUE(Active("Canvas/Cloud/Signup/ResendVerificationEmailButton"));
  EXPECT_TRUE(Active("Canvas/Cloud/Signup/LoginButton"));
  EXPECT_EQ(FieldText("Canvas/Cloud/Signup/ConfirmPasswordInput"), "");
  ASSERT_TRUE(auth.CurrentUser());
  EXPECT_FALSE(auth.CurrentUser()->isEmailVerified);
  // The password must not reach the log in any of the outcomes above, failed or not.
  EXPECT_FALSE(Logged("secret1"));
}

TEST_F(CloudTest, OnlyAVerifiedLoginReachesTheLoggedInView) {
  Start();
  auth.AddAccount("new@x.org", "secret1", false);
  OpenPanel();
  LogIn("new@x.org", "secret1");
  EXPECT_EQ(TextOf("Canvas/Cloud/Login/LoginMsg"), "Email address is not verified.");
  // The login itself succeeds before the missing verification is noticed, so the session has to be
  // ended again.
  EXPECT_FALSE(auth.CurrentUser());
  EXPECT_TRUE(Interactable("Canvas/Cloud/Login/LoginButton"));
  EXPECT_EQ(FieldText("Canvas/Cloud/Login/PasswordInput"), "");

  LogIn("new@x.org", "wrong");
  // Unlike an unreachable service, a wrong password gets no further reason.
  EXPECT_EQ(TextOf("Canvas/Cloud/Login/LoginMsg"), "Log in failed.");

  auth.SetVerified("new@x.org", true);
  LogIn("new@x.org", "secret1");
  EXPECT_TRUE(Active("Canvas/Cloud/Loggedin"));
  EXPECT_FALSE(Active("Canvas/Cloud/Login"));
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/LoggedinEmail"), "new@x.org");

  Tap("Canvas/Cloud/Loggedin/LogOut");
  EXPECT_TRUE(Active("Canvas/Cloud/Loggedin/lock"));
  // Logging out takes a moment, during which the lock covers the view. It must be gone afterwards,
  // or the next login would find it still there.
  Run(1.6);
  EXPECT_TRUE(Active("Canvas/Cloud/Login"));
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/lock"));
  EXPECT_FALSE(auth.CurrentUser());
}

TEST_F(CloudTest, AnUnansweredLoginTimesOutAndGivesTheButtonsBack) {
  Start();
  auth.AddAccount("me@x.org", "secret1", true);
  OpenPanel();
  auth.HoldAnswers(true);
  Type("Canvas/Cloud/Login/EmailInput", "me@x.org");
  Type("Canvas/Cloud/Login/PasswordInput", "secret1");
  Tap("Canvas/Cloud/Login/LoginButton");
  Run(2);
  EXPECT_EQ(TextOf("Canvas/Cloud/Login/LoginMsg"), "Logging in...");
  EXPECT_FALSE(Interactable("Canvas/Cloud/Login/ForgotPassword"));
  // Added to the 2 seconds already run, this passes the time limit by 2 seconds. No answer ever
  // arrives, so only the limit can release the buttons.
  Run(online::TIME_OUT_SECONDS);
  EXPECT_EQ(TextOf("Canvas/Cloud/Login/LoginMsg"),
            "Log in failed.\nThe online service cannot be reached. Please try again later.");
  EXPECT_TRUE(Interactable("Canvas/Cloud/Login/ForgotPassword"));
}

TEST_F(CloudTest, ClosingThePanelMidStepGivesItsControlsBack) {
  OpenLoggedIn();
  // Held answers keep the save under way, so the panel is closed while its lock is still up. The
  // lock must not outlive that visit.
  database.HoldAnswers(true);
  Tap("Canvas/Cloud/Loggedin/CloudSave");
  Tap("Canvas/Cloud/Loggedin/CloudSaveWarning/ConfirmButton");
  ASSERT_TRUE(Active("Canvas/Cloud/Loggedin/lock"));
  Tap("Canvas/Cloud/CloseButton");
  OpenPanel();
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/lock"));
  EXPECT_TRUE(Interactable("Canvas/Cloud/Loggedin/CloudSave"));
}

TEST_F(CloudTest, AKeptVerifiedSessionOpensOnTheLoggedInView) {
  OpenLoggedIn();
  EXPECT_TRUE(Active("Canvas/Cloud/Loggedin"));
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/LoggedinEmail"), "me@x.org");
}

TEST_F(CloudTest, CloudSaveLeavesTheCacheOutWithoutTouchingTheGame) {
  // The save starts with one cached leaderboard entry, so the empty list in the copy can only come
  // from the upload leaving it out.
  const std::string uid = OpenLoggedIn(R"("coins":77,"leaderboardList":[{"displayName":"a","level":9}])");
  Tap("Canvas/Cloud/Loggedin/CloudSave");
  Tap("Canvas/Cloud/Loggedin/CloudSaveWarning/ConfirmButton");
  EXPECT_TRUE(Active("Canvas/Cloud/Loggedin/lock"));
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/CloudSaveWarning"));
  Run(1.2);
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/LoggedinMsg"), "Cloud save success.");
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/lock"));
  const auto copy = database.Get("users/" + uid + "/gameData");
  ASSERT_TRUE(copy);
  EXPECT_EQ((*copy)["coins"], 77);
  EXPECT_EQ((*copy)["leaderboardList"], nlohmann::json::array());
  // The running game still has its entry: the list is emptied in the copy alone.
  EXPECT_EQ(tidewell::game::SavedGame().leaderboardList.size(), 1u);
}

TEST_F(CloudTest, CloudSaveFailuresShowAndUnlock) {
  OpenLoggedIn();
  database.FailNext(OnlineErrorCode::PERMISSION_DENIED);
  Tap("Canvas/Cloud/Loggedin/CloudSave");
  Tap("Canvas/Cloud/Loggedin/CloudSaveWarning/ConfirmButton");
  Run(1.2);
  // A refused save counts towards the limit like a successful one, which is why only four more go
  // through below.
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/LoggedinMsg"), "Cloud save failed.");
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/lock"));
  // Five saves a run: the sixth press leaves the popup open.
  for (int i = 0; i < 5; ++i) {
    Tap("Canvas/Cloud/Loggedin/CloudSave");
    Tap("Canvas/Cloud/Loggedin/CloudSaveWarning/ConfirmButton");
    Run(1.2);
  }
  EXPECT_TRUE(Active("Canvas/Cloud/Loggedin/CloudSaveWarning"));
  EXPECT_EQ(database.writes.size(), 5u);  // the refused one and four more
}

TEST_F(CloudTest, CloudLoadOutcomes) {
  const std::string uid = OpenLoggedIn(R"("coins":5)");
  // Presses load, confirms, waits for the answer and returns the message, so each outcome below
  // differs only in what the database holds.
  const auto load = [this] {
    Tap("Canvas/Cloud/Loggedin/CloudLoad");
    Tap("Canvas/Cloud/Loggedin/CloudLoadWarning/ConfirmButton");
    Run(1.2);
    return TextOf("Canvas/Cloud/Loggedin/LoggedinMsg");
  };
  EXPECT_EQ(load(), "Nothing to Cloud load.");
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/lock"));

  // Coins as text do not fit the saved state. The copy is refused as a whole and the game keeps
  // its 5 coins.
  database.Put("users/" + uid + "/gameData", nlohmann::json{{"coins", "many"}});
  EXPECT_EQ(load(), "Cloud load failed.");
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/lock"));
  EXPECT_EQ(tidewell::game::SavedGame().coins, 5);

  database.Put("users/" + uid + "/gameData", nlohmann::json{{"coins", 900}, {"level", 12}});
  EXPECT_EQ(load(), "Cloud load success.\nPlease restart app.");
  EXPECT_EQ(tidewell::game::SavedGame().coins, 900);
  // A load replaces both the game in memory and the stored save.
  EXPECT_EQ(Stored()["level"], 12);
  // After a successful load the lock stays and the buttons are off, since the message asks for a
  // restart. The two failures above release it.
  EXPECT_TRUE(Active("Canvas/Cloud/Loggedin/lock"));
  for (std::string_view button : {"LogOut", "CloudSave", "CloudLoad", "ReferralRewardsButton", "IHaveAReferralCodeButton"})
    EXPECT_FALSE(Interactable("Canvas/Cloud/Loggedin/" + std::string(button))) << button;
}

TEST_F(CloudTest, TheReferralTeaserLeadsToTheAccountPanel) {
  Start();
  Object("Canvas/ReferralRewardsAd").SetActive(true);
  Tap("Canvas/ReferralRewardsAd/ReferralButton");
  EXPECT_FALSE(Active("Canvas/ReferralRewardsAd"));
  EXPECT_TRUE(Active("Canvas/Cloud"));
  // Nobody is signed in here, so the panel behind the teaser opens on the login view.
  EXPECT_TRUE(Active("Canvas/Cloud/Login"));
}

}  // namespace
}  // namespace tidewell::testing

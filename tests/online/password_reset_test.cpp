/*
 * Drives the page opened by a password reset link, from typing a new password to the outcome,
 * against a fake sign-in service. OpenLink starts the app and the page; Submit fills both fields,
 * taps the button and runs one frame so that the answer reaches the screen. Results are read from
 * the screen's texts, from the fake's record of calls and mails, and by trying to sign in with the
 * old and the new password.
 */
#include "online/password_reset.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "online_panel_fixture.h"

namespace tidewell::testing {
namespace {

using platform::OnlineErrorCode;

constexpr std::string_view PAGE = "Canvas/PasswordReset";
constexpr std::string_view NEW_PASSWORD = "Canvas/PasswordReset/NewPasswordInput";
constexpr std::string_view CONFIRMATION = "Canvas/PasswordReset/ConfirmPasswordInput";
constexpr std::string_view SET_PASSWORD = "Canvas/PasswordReset/SetPasswordButton";
constexpr std::string_view MESSAGE = "Canvas/PasswordReset/Message";
constexpr std::string_view OUTCOME = "Canvas/PasswordReset/Done/DoneText";

class PasswordResetTest : public OnlinePanelFixture {
 protected:
  // An account whose reset link has been mailed; the page is open for it.
  void OpenLink() {
    Start();
    auth.AddAccount("me@x.org", "old-secret", true);
    auth.SendPasswordResetEmail("me@x.org");
    // The fake mails the word reset followed by the address, and that same text serves as the
    // link's token.
    PasswordReset::Open("reset me@x.org");
    Frame();
  }
  void Submit(std::string_view password, std::string_view confirmation) {
    Type(NEW_PASSWORD, password);
    Type(CONFIRMATION, confirmation);
    Tap(SET_PASSWORD);
    Frame();
  }
  long ResetCalls() const { return std::ranges::count(auth.calls, "ConfirmPasswordReset"); }
  // An answer still being held counts as a failed sign-in, so answers must not be on hold when
  // this is used.
  bool SignsInWith(std::string_view password) {
    auto task = auth.SignInWithEmailAndPassword("me@x.org", std::string(password));
    return task.IsCompleted() && !task.IsFaulted();
  }
};

TEST_F(PasswordResetTest, TypingMistakesAreCaughtBeforeTheServiceIsAsked) {
  OpenLink();
  ASSERT_TRUE(Active(PAGE));
  struct Case {
    std::string_view password, confirmation, message;
  };
  const Case cases[] = {
      {"", "", "Please enter a new password."},
      {"12345", "12345", "Password must be at least 6 characters."},
      {"secret1", "", "Please confirm your password."},
      {"secret1", "Secret1", "Passwords do not match."},
  };
  for (const Case& c : cases) {
    Submit(c.password, c.confirmation);
    EXPECT_EQ(TextOf(MESSAGE), c.message) << c.password << " / " << c.confirmation;
  }
  EXPECT_EQ(ResetCalls(), 0);
  EXPECT_TRUE(SignsInWith("old-secret"));
}

TEST_F(PasswordResetTest, TheNewPasswordIsSetOnceAndNeverKept) {
  OpenLink();
  // Holding the answer back keeps the page in its waiting state, so the lock and the fields,
  // emptied before the service replies, can be looked at.
  auth.HoldAnswers(true);
  Submit("new-secret", "new-secret");
  EXPECT_EQ(TextOf(MESSAGE), "Setting your new password...");
  EXPECT_TRUE(Active("Canvas/PasswordReset/lock"));
  EXPECT_EQ(FieldText(NEW_PASSWORD), "");
  EXPECT_EQ(FieldText(CONFIRMATION), "");
  auth.Release();
  Frame();
  EXPECT_EQ(TextOf(OUTCOME), "Your password has been changed. You can now log in with it.");
  EXPECT_FALSE(Active("Canvas/PasswordReset/lock"));
  EXPECT_FALSE(Active(SET_PASSWORD));
  EXPECT_FALSE(Active(NEW_PASSWORD));
  EXPECT_FALSE(Active(MESSAGE));
  EXPECT_TRUE(Active("Canvas/PasswordReset/Done"));
  auth.HoldAnswers(false);
  EXPECT_TRUE(SignsInWith("new-secret"));
  EXPECT_FALSE(SignsInWith("old-secret"));
  EXPECT_FALSE(Logged("new-secret"));
  EXPECT_FALSE(Logged("reset me@x.org"));  // the link's token
  Tap("Canvas/PasswordReset/Done/OkButton");
  EXPECT_FALSE(Active(PAGE));
  PasswordReset::Open("reset me@x.org");
  EXPECT_TRUE(Active(NEW_PASSWORD));  // a page opened again shows its form, whatever came of the last link
  EXPECT_FALSE(Active("Canvas/PasswordReset/Done"));
}

TEST_F(PasswordResetTest, RefusalsOfTheServiceSayWhatToDo) {
  struct Case {
    OnlineErrorCode code;
    std::string_view message;
    bool formStays;  // the same link may be tried again
  };
  const Case cases[] = {
      {OnlineErrorCode::INVALID_LINK,
       "This link has expired or has already been used. Ask for a new one with \"Forgot password?\" when you log in.",
       false},
      {OnlineErrorCode::WEAK_PASSWORD, "Please choose a longer password.", true},
      {OnlineErrorCode::UNAVAILABLE,
       "Your password could not be changed. Please try again.\nThe online service cannot be reached. Please try "
       "again later.",
       true},
  };
  // The fake service outlives each round while the app does not. The second round ends with
  // new-secret set, so the third relies on OpenLink adding the account again with old-secret.
  for (const Case& c : cases) {
    OpenLink();
    // Set after OpenLink, because requesting the mail is itself a call to the service and would
    // take the failure.
    auth.FailNext(c.code);
    Submit("new-secret", "new-secret");
    EXPECT_EQ(TextOf(c.formStays ? MESSAGE : OUTCOME), c.message);
    EXPECT_EQ(Active(SET_PASSWORD), c.formStays) << c.message;
    EXPECT_TRUE(Interactable(SET_PASSWORD));
    EXPECT_FALSE(Active("Canvas/PasswordReset/lock"));
    EXPECT_EQ(FieldText(NEW_PASSWORD), "");
    EXPECT_TRUE(SignsInWith("old-secret"));
    if (c.formStays) {
      // The failure applied to one call and the refused attempt left the link unused, so the same
      // token now succeeds.
      Submit("new-secret", "new-secret");
      EXPECT_EQ(TextOf(OUTCOME), "Your password has been changed. You can now log in with it.") << c.message;
    }
    app.reset();
  }
}

TEST_F(PasswordResetTest, AnotherLinkStartsThePageOverForItsOwnAccount) {
  OpenLink();
  auth.AddAccount("you@x.org", "your-secret", true);
  auth.SendPasswordResetEmail("you@x.org");
  // Text typed for the first account must not carry over to the second.
  Type(NEW_PASSWORD, "half-typed");
  PasswordReset::Open("reset you@x.org");
  EXPECT_EQ(FieldText(NEW_PASSWORD), "");
  Submit("new-secret", "new-secret");
  // The fake drops a mail when its link is used, so what remains tells which token the page sent.
  EXPECT_EQ(auth.mails, std::vector<std::string>{"reset me@x.org"});  // only the second link was used
  EXPECT_TRUE(SignsInWith("old-secret"));
}

TEST_F(PasswordResetTest, ASignedInUserIsCheckedAgainSinceTheChangeEndsTheAccountsSessions) {
  OpenLink();
  auth.SignInDirectly("me@x.org");
  Submit("new-secret", "new-secret");
  // The reload has to come after the reset itself; asked earlier, it would say nothing about
  // sessions the change is about to end.
  EXPECT_EQ(auth.calls.back(), "ReloadCurrentUser");
}

}  // namespace
}  // namespace tidewell::testing

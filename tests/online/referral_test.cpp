/*
 * Plays referral owners and referred friends on the cloud panel, with a fake sign-in service and
 * database behind it. A test signs in through OpenAs, seeds records where it needs them, then taps
 * the panel and compares screen, saved game and database. A reward touches both sides, and the
 * order matters: the mark of what was paid has to move in the database before anything is added to
 * the game. PutCode relies on the uid that OpenAs sets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game.h"
#include "online_panel_fixture.h"

namespace tidewell::testing {
namespace {

using platform::OnlineErrorCode;

class ReferralTest : public OnlinePanelFixture {
 protected:
  void OpenAs(const std::string& email, std::string_view members = {}) {
    Start(members);
    uid = auth.AddAccount(email, "secret1", true);
    auth.SignInDirectly(email);
    Object("Canvas/Cloud").SetActive(true);
    Frame();
  }
  // Half a second is five frames, enough for the chain of database calls to finish, in which one
  // call waits for the answer to the one before.
  void OpenRewards() {
    Tap("Canvas/Cloud/Loggedin/ReferralRewardsButton");
    Run(0.5);
  }
  // A code is stored in two places: under the user, to find their own code, and under
  // referralcodes, where a typed code is looked up. The list in emails starts with the owner's
  // address.
  void PutCode(const std::string& code, int count, int countBeforeRedeem, const std::string& emails) {
    database.Put("users/" + uid + "/referralCode", code);
    database.Put("referralcodes/" + code, {{"count", count}, {"countBeforeRedeem", countBeforeRedeem}, {"emails", emails}});
  }
  void Submit(std::string_view typed) {
    // The input closes after a submission, so it is opened again when needed.
    if (!Active("Canvas/Cloud/Loggedin/ReferralCodeInput")) Tap("Canvas/Cloud/Loggedin/IHaveAReferralCodeButton");
    Type("Canvas/Cloud/Loggedin/ReferralCodeInput/CodeInput", typed);
    Tap("Canvas/Cloud/Loggedin/ReferralCodeInput/SubmitButton");
    Run(0.5);
  }
  // Answers the calls one frame at a time until `calls` were made, then lets the next one fail.
  void FailCallAfter(std::size_t calls) {
    // The caller must already hold answers before starting the action, or its calls would run past
    // the wanted one.
    database.HoldAnswers(true);
    while (database.calls.size() < calls) {
      database.Release();
      Frame();
    }
    // The last counted call is still waiting for its answer here. The failure is set before that
    // answer is released, so it strikes the call made next: with 3, the fourth.
    database.FailNext(OnlineErrorCode::PERMISSION_DENIED, "refused by the rules");
    database.HoldAnswers(false);
    database.Release();
    Run(0.5);
  }
  long Reads() const {
    return std::ranges::count_if(database.calls, [](const std::string& call) { return call.starts_with("Read"); });
  }
  State& Game() { return tidewell::game::SavedGame(); }
  std::string uid;
};

TEST_F(ReferralTest, OwnerIsPaidForNewReferralsOnceWithTheSkinAtTheFifth) {
  OpenAs("owner@x.org", R"("coins":10,"carrots":20)");
  PutCode("ABC123", 6, 0, "owner@x.org,a@x,b@x,c@x,d@x,e@x,f@x");
  OpenRewards();
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/ReferralRewards/TotalReferralsText"), "Total referrals: 6");
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/ReferralRewards/YourCodeText"), "Your referral code: ABC123");
  // Six referrals pay like five: 20 + 7000 carrots, and the reward's energy of 6000 goes to coins,
  // 10 + 6000.
  EXPECT_EQ(Game().carrots, 7020);
  EXPECT_EQ(Game().coins, 6010);
  EXPECT_EQ(Stored()["carrots"], 7020);
  // The mark moves to the full count, 6, though payment stops at the fifth.
  EXPECT_EQ(database.Get("referralcodes/ABC123/countBeforeRedeem"), 6);
  // The skin is granted unworn, and counting the matches shows that it is added a single time.
  const auto skins = std::ranges::count_if(Game().ownedItems, [](const OwnedItem& item) {
    return item.id == "holographicSkin" && item.bunnyCostumeCategory == "skin" && !item.visible;
  });
  EXPECT_EQ(skins, 1);
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/lock"));

  // Opening again pays nothing more.
  Tap("Canvas/Cloud/Loggedin/ReferralRewards/CloseButton");
  OpenRewards();
  EXPECT_EQ(Game().carrots, 7020);
}

TEST_F(ReferralTest, NothingIsPaidWhenTheMarkCannotBeMoved) {
  OpenAs("owner@x.org", R"("carrots":0)");
  PutCode("ABC123", 4, 2, "owner@x.org,a@x,b@x,c@x,d@x");
  database.HoldAnswers(true);
  Tap("Canvas/Cloud/Loggedin/ReferralRewardsButton");
  FailCallAfter(3);  // the code, the count and the mark were read; moving the mark fails
  // Referrals 3 and 4 would be worth 4000 carrots; none are given, because the mark must move
  // before the game is paid.
  EXPECT_EQ(Game().carrots, 0);
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/LoggedinMsg"), "Referral rewards could not be collected. Please try again.");
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/lock"));
}

TEST_F(ReferralTest, AUserWithoutACodeGeneratesOneThatIsNotTakenAndCopiesIt) {
  OpenAs("owner@x.org");
  OpenRewards();
  EXPECT_TRUE(Active("Canvas/Cloud/Loggedin/ReferralRewards/GenerateCodeButton"));
  EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/ReferralRewards/CopyCodeButton"));
  Tap("Canvas/Cloud/Loggedin/ReferralRewards/GenerateCodeButton");
  Run(0.5);
  const auto code = database.Get("users/" + uid + "/referralCode");
  ASSERT_TRUE(code && code->is_string());
  const std::string text = code->get<std::string>();
  // A new code starts with its owner's address in emails, which is how a self-referral is
  // recognised later.
  EXPECT_EQ(database.Get("referralcodes/" + text),
            (nlohmann::json{{"count", 0}, {"countBeforeRedeem", 0}, {"emails", "owner@x.org"}}));
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/ReferralRewards/YourCodeText"), "Your referral code: " + text);
  EXPECT_TRUE(Active("Canvas/Cloud/Loggedin/ReferralRewards/CTA"));
  EXPECT_EQ(clipboard.Text(), "");
  Tap("Canvas/Cloud/Loggedin/ReferralRewards/CopyCodeButton");
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/ReferralRewards/CopyCodeButton/Text"), "Copied");
  EXPECT_EQ(clipboard.Text(), text);
}

TEST_F(ReferralTest, SubmissionChecksInTheirOrder) {
  OpenAs("friend@x.org");
  database.Put("referralcodes/OWN123", {{"count", 0}, {"countBeforeRedeem", 0}, {"emails", "friend@x.org"}});
  database.Put("referralcodes/CRD123", {{"count", 1}, {"countBeforeRedeem", 0}, {"emails", "o@x,friend@x.org"}});
  struct Case {
    std::string_view typed;
    std::string_view message;
    bool reads;
  };
  // The column reads tells whether the database was asked. A slash would add a level to the
  // database path, so AB/C12 is refused by its form, with the same message as an unknown code. The
  // row own123 finds OWN123 because typed codes are raised to upper case.
  const Case cases[] = {
      {"", "Referral code cannot be empty or be less than 6 characters", false},
      {"ABC12", "Referral code cannot be empty or be less than 6 characters", false},
      {"ABC1234", "Referral code cannot be empty or be less than 6 characters", false},
      {"AB/C12", "Referral code not found", false},  // never reaches the database
      {"ZZZ999", "Referral code not found", true},
      {"own123", "You cannot refer yourself!", true},
      {"CRD123", "Referred person already got credit!", true},
  };
  for (const Case& c : cases) {
    const long before = Reads();
    Submit(c.typed);
    EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/LoggedinMsg"), c.message) << c.typed;
    EXPECT_EQ(Reads() > before, c.reads) << c.typed;
    EXPECT_FALSE(Active("Canvas/Cloud/Loggedin/ReferralCodeInput")) << c.typed;
  }
  EXPECT_FALSE(Game().isSubmittedReferralCode);
}

TEST_F(ReferralTest, AValidCodeCountsOnceAndMarksTheGame) {
  OpenAs("friend@x.org");
  database.Put("referralcodes/ABC123", {{"count", 2}, {"countBeforeRedeem", 0}, {"emails", "o@x,a@x"}});
  Submit("abc123");
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/LoggedinMsg"), "Success!");
  EXPECT_EQ(database.Get("referralcodes/ABC123/count"), 3);
  EXPECT_EQ(database.Get("referralcodes/ABC123/emails"), "o@x,a@x,friend@x.org");
  EXPECT_EQ(Stored()["isSubmittedReferralCode"], true);
  EXPECT_FALSE(Interactable("Canvas/Cloud/Loggedin/IHaveAReferralCodeButton"));
}

TEST_F(ReferralTest, ARefusedCountIsNotReportedAsSuccess) {
  OpenAs("friend@x.org");
  database.Put("referralcodes/ABC123", {{"count", 2}, {"countBeforeRedeem", 0}, {"emails", "o@x,a@x"}});
  database.HoldAnswers(true);
  Submit("ABC123");
  FailCallAfter(2);  // the count and the addresses were read; raising the count fails
  EXPECT_EQ(TextOf("Canvas/Cloud/Loggedin/LoggedinMsg"), "Referral code could not be submitted. Please try again.");
  // The address is left out too, so a second try would not be told that credit was already given.
  EXPECT_EQ(database.Get("referralcodes/ABC123/emails"), "o@x,a@x");
  EXPECT_FALSE(Game().isSubmittedReferralCode);
}

TEST_F(ReferralTest, FourteenReferralActionsARun) {
  OpenAs("owner@x.org");
  PutCode("ABC123", 0, 0, "owner@x.org");
  // The fifteenth opening, i = 14, makes no read: opening the rewards counts as an action and uses
  // up the allowance even when nothing is paid.
  for (int i = 0; i < 15; ++i) {
    const long before = Reads();
    OpenRewards();
    EXPECT_EQ(Reads() > before, i < 14) << i;
    Tap("Canvas/Cloud/Loggedin/ReferralRewards/CloseButton");
  }
}

}  // namespace
}  // namespace tidewell::testing

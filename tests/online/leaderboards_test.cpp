/*
 * Runs the leaderboard panel and its submission form against fake account and database services.
 * Opening the panel reads the list, ranks it, fills the rows and caches the result in the save. A
 * submission passes several checks, writes the player's entry under their user id and then reads
 * the list again. The tests check the texts and locks on screen together with the calls and
 * entries the fake database recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "core/game.h"
#include "online_panel_fixture.h"

namespace tidewell::testing {
namespace {

class LeaderboardsTest : public OnlinePanelFixture {
 protected:
  static nlohmann::json Entry(std::string name, int level, nlohmann::json costume = nlohmann::json::array()) {
    return {{"displayName", std::move(name)}, {"level", level}, {"bunnyCostume", std::move(costume)}};
  }
  // The 2.5 seconds cover the read and the filling of the rows, so the tests can look at the
  // result at once.
  void OpenPanel() {
    Object("Canvas/Leaderboards").SetActive(true);
    Run(2.5);
  }
  long LeaderboardReads() const {
    return std::ranges::count(database.calls, std::string("Read leaderboard"));
  }
  std::string Row(int index, std::string_view child) {
    return fmt::format("Canvas/Leaderboards/Scrollable/Content/{}/{}", index, child);
  }
  State& Game() { return tidewell::game::SavedGame(); }
};

TEST_F(LeaderboardsTest, ListIsRankedWithCrownsAndSkipsBrokenEntries) {
  Start();
  const std::string me = auth.AddAccount("me@x.org", "secret1", false);  // unverified still counts as signed in
  auth.SignInDirectly("me@x.org");
  database.Put("leaderboard/zz", Entry("", 20));
  database.Put("leaderboard/aa", Entry("Alpha", 20));
  database.Put("leaderboard/" + me, Entry("Me", 12));
  // A number for the name and text for the level make this entry unreadable. It must be skipped
  // and logged without costing the other three their places.
  database.Put("leaderboard/bad", {{"displayName", 3}, {"level", "x"}});
  OpenPanel();
  // Two entries at level 20 stand before the player's 12, which gives rank 3.
  EXPECT_EQ(TextOf("Canvas/Leaderboards/YourRankText"), "You are rank #3");
  EXPECT_EQ(TextOf(Row(0, "DisplayNameText")), "?");  // equal levels: the larger key first
  EXPECT_EQ(TextOf(Row(0, "LevelText")), "lvl 20");
  EXPECT_EQ(TextOf(Row(1, "DisplayNameText")), "Alpha");
  EXPECT_EQ(TextOf(Row(2, "RankText")), "#3");
  EXPECT_EQ(TextOf(Row(3, "DisplayNameText")), "?");
  // The list has 100 rows whatever the number of entries, and those without one show question
  // marks and the placeholder rabbit.
  EXPECT_EQ(TextOf(Row(99, "LevelText")), "lvl ?");
  EXPECT_TRUE(Active(Row(2, "Crowns/2")));
  EXPECT_FALSE(Active(Row(3, "Crowns/0")));
  EXPECT_FALSE(Active(Row(1, "BunnyPlaceholder")));
  EXPECT_TRUE(Active(Row(3, "BunnyPlaceholder")));
  EXPECT_TRUE(Object(Row(1, "BunnyPreview")).ActiveSelf());
  EXPECT_EQ(Object("Canvas/Leaderboards/Scrollable/Content").Children().size(), 100u);
  EXPECT_TRUE(Interactable("Canvas/Leaderboards/darkBg"));
  EXPECT_EQ(Stored()["yourLeaderboardRank"], 3);
  EXPECT_EQ(Stored()["leaderboardList"].size(), 3u);
  EXPECT_TRUE(Logged("1 entries are not leaderboard entries"));
}

TEST_F(LeaderboardsTest, ReadsOnceADayAndTenWhenSignedOut) {
  Start();
  OpenPanel();
  ASSERT_EQ(LeaderboardReads(), 1);
  EXPECT_EQ(TextOf("Canvas/Leaderboards/YourRankText"), "Leaderboard");
  Object("Canvas/Leaderboards").SetActive(false);
  OpenPanel();
  EXPECT_EQ(LeaderboardReads(), 1);
  // One minute into the next day is enough for a new read, so the calendar day decides and not 24
  // hours since the last one.
  clock.Set(*platform::DateTime::FromCivil(2026, 12, 27, 0, 1));
  Object("Canvas/Leaderboards").SetActive(false);
  OpenPanel();
  EXPECT_EQ(LeaderboardReads(), 2);
}

TEST_F(LeaderboardsTest, AFailedReadKeepsTheCacheAndFreesTheBackdrop) {
  // A last-read time that cannot be parsed must not stop the panel from trying, and the old list
  // has to survive the failure that follows.
  Start(R"("leaderboardLastFetchedDateTime":"not a number","leaderboardList":[{"displayName":"old","level":3}])");
  database.FailNext(platform::OnlineErrorCode::UNAVAILABLE);
  OpenPanel();
  EXPECT_EQ(TextOf("Canvas/Leaderboards/MessageText"),
            "Failed to load\nThe online service cannot be reached. Please try again later.");
  EXPECT_TRUE(Interactable("Canvas/Leaderboards/darkBg"));
  EXPECT_EQ(Game().leaderboardList.size(), 1u);
}

class SubmissionTest : public LeaderboardsTest {
 protected:
  // A signed-in pet of `level` wearing `costumes` visible costumes.
  void Ready(int level, int costumes) {
    // There are five hats, so `costumes` may be at most 5, which is also the number a submission
    // needs.
    constexpr std::string_view HATS[] = {"wizardhat0", "bulbhat0", "cheesehat0", "cowboyhat1", "peterhat0"};
    std::string owned;
    for (int i = 0; i < costumes; ++i)
      owned += fmt::format(
          R"({}{{"isBunnyCostume":true,"id":"{}","category":"carrots","visible":true,"bunnyCostumeCategory":"hat"}})",
          i ? "," : "", HATS[i]);
    Start(fmt::format(R"("level":{},"ownedItems":[{}])", level, owned));
    uid = auth.AddAccount("me@x.org", "secret1", true);
    auth.SignInDirectly("me@x.org");
    database.Put("banned", "");
    OpenPanel();
    Tap("Canvas/Leaderboards/SubmitFormButton");
  }
  std::string SubmitAs(std::string_view name, double wait = 2.5) {
    Type("Canvas/Leaderboards/SubmitForm/DisplayNameInput", name);
    Tap("Canvas/Leaderboards/SubmitForm/SubmitButton");
    Run(wait);
    return TextOf("Canvas/Leaderboards/SubmitForm/MessageText");
  }
  std::string uid;
};

TEST_F(SubmissionTest, GatesComeInTheirOrder) {
  // Four costumes are one too few, yet the two name messages come first. Once signed out, the
  // login message replaces the one about costumes, so the login is checked before they are
  // counted.
  Ready(12, 4);
  EXPECT_EQ(TextOf("Canvas/Leaderboards/SubmitForm/LevelText"), "Lvl 12");
  EXPECT_EQ(SubmitAs(""), "Display name cannot be empty");
  EXPECT_EQ(SubmitAs("xXSHITXx"), "Display name contains profanity");
  EXPECT_EQ(SubmitAs("Clover"), "Your rabbit needs at least 5 customizations");
  EXPECT_TRUE(Interactable("Canvas/Leaderboards/SubmitForm/SubmitButton"));
  auth.SignOut();
  EXPECT_EQ(SubmitAs("Clover"), "You must be logged in to submit");
  EXPECT_FALSE(database.Get("leaderboard/" + uid));
}

TEST_F(SubmissionTest, BannedListDecides) {
  Ready(12, 5);
  // The user id is found as one item of a comma-separated list.
  database.Put("banned", "someone," + uid);
  EXPECT_EQ(SubmitAs("Clover"), "You are on the banned list, WOW");
  // A ban leaves the button off, while the other refusals give it back for another try.
  EXPECT_FALSE(Interactable("Canvas/Leaderboards/SubmitForm/SubmitButton"));
  EXPECT_FALSE(Active("Canvas/Leaderboards/lock"));
  EXPECT_FALSE(database.Get("leaderboard/" + uid));
}

TEST_F(SubmissionTest, AMissingBannedListBlocksSubmission) {
  Ready(12, 5);
  // Level, name and costumes would all pass, so without a list to check the submission is refused
  // and not let through.
  database.Put("banned", nullptr);
  EXPECT_EQ(SubmitAs("Clover"), "Banned list is missing/empty");
  EXPECT_TRUE(Interactable("Canvas/Leaderboards/SubmitForm/SubmitButton"));
}

TEST_F(SubmissionTest, ASubmissionIsWrittenThenTheListIsReadAgain) {
  Ready(12, 5);
  // Taken after the panel's own read today, so the one more expected below shows that a submission
  // overrides the once-a-day rule.
  const long reads = LeaderboardReads();
  EXPECT_EQ(SubmitAs(" Clover ", 2.5), "Congrats! You are in the Top 100!\nRefreshing leaderboard...");
  const auto entry = database.Get("leaderboard/" + uid);
  ASSERT_TRUE(entry);
  // The name is stored as typed, spaces included.
  EXPECT_EQ((*entry)["displayName"], " Clover ");
  EXPECT_EQ((*entry)["level"], 12);
  EXPECT_EQ((*entry)["bunnyCostume"].size(), 5u);
  // The form stays open for a while with its message, then closes. The new read needs the further
  // 2.5 seconds after that.
  Run(5.5);
  EXPECT_FALSE(Active("Canvas/Leaderboards/SubmitForm"));
  Run(2.5);
  EXPECT_EQ(LeaderboardReads(), reads + 1);
  EXPECT_EQ(TextOf("Canvas/Leaderboards/YourRankText"), "You are rank #1");
  EXPECT_FALSE(Active("Canvas/Leaderboards/lock"));
}

}  // namespace
}  // namespace tidewell::testing

// The pet's speech bubble on the real screens, with a fixed clock and seed.
#include "pet/bunny_speech.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/main.h"
#include "core/state_store.h"
#include "pet/store_catalogue.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/profile_files.h"
#include "platform/profile_preferences.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using nlohmann::json;
using platform::DateTime;

// Starts the app on a saved game past its tutorial and reads the bubble, mouth and queue from the
// running scene. The queue is the live state's own list, so clearing it in a test bypasses the
// code that redraws and saves.
class BunnySpeechTest : public AppFixture {
 protected:
  void LaunchWith(json more = json::object()) {
    json state = {{"announcement", 45}, {"askedBunnyName", true}, {"finishedTutorial", true}};
    // Members in more replace the defaults of the same name.
    state.update(more);
    Launch(state.dump());
  }
  std::vector<std::string>& Queue() { return Main::state->bunnySpeechQueue; }
  bool BubbleShown() { return Scene().Find("Canvas/Bunny/SpeechBubble").ActiveSelf(); }
  std::string BubbleText() {
    return Scene().Find("Canvas/Bunny/SpeechBubble/speechbubble/text").Get<platform::Text>().text;
  }
  // Collects every active mouth, so a second one left on by mistake fails the comparison.
  std::vector<std::string> Mouths() {
    std::vector<std::string> shown;
    for (const auto& child : Scene().Find("Canvas/Bunny/Mouths").Children())
      if (child->ActiveSelf()) shown.push_back(child->Name());
    return shown;
  }
  // Reads the profile anew instead of the state in memory, so it shows what was really saved.
  json Stored() {
    const platform::ProfilePreferences preferences(platform::ProfileFiles(profile), StateStore::PLAYERPREF_STATE);
    return json::parse(preferences.GetString(StateStore::PLAYERPREF_STATE).value_or("{}"));
  }
  // Coming back from a pause makes the app check the day again, which is how a run left open
  // overnight gets its new quote.
  void Resume() {
    app->Pause(true);
    app->Pause(false);
    Frame();
  }
  static bool IsQuote(const std::string& text) {
    return std::ranges::find(BunnySpeech::quotes, text) != BunnySpeech::quotes.end();
  }
};

TEST(BunnySpeechTextsTest, TheCheersAndQuotesHaveTheirShape) {
  ASSERT_EQ(BunnySpeech::reassurances.size(), 53u);
  EXPECT_EQ(BunnySpeech::reassurances.front(), "You make me so happy!");
  EXPECT_EQ(BunnySpeech::reassurances[37], "Couldn't have done it better myself!");
  EXPECT_EQ(BunnySpeech::reassurances.back(), "Hard work pays off!");
  ASSERT_EQ(BunnySpeech::quotes.size(), 179u);
  EXPECT_EQ(BunnySpeech::quotes.back(), "Did you know the advice to drink 8 glasses of water per day is a myth?");
  // Sorting a copy puts equal quotes side by side, where adjacent_find can see them; the list
  // itself keeps its order.
  std::vector<std::string> sorted = BunnySpeech::quotes;
  std::ranges::sort(sorted);
  EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end());
  for (const std::string& quote : BunnySpeech::quotes) {
    EXPECT_FALSE(quote.empty());
    EXPECT_NE(quote.back(), '.') << quote;
  }
}

TEST_F(BunnySpeechTest, TheFirstStartQueuesTheQuoteAndTheQuestionAndOnlyStampsTheReport) {
  LaunchWith();
  // No report joins the queue on a first start; its stamp just moves off the initial 0, and the
  // report follows on the next day.
  ASSERT_EQ(Queue().size(), 2u);
  EXPECT_TRUE(IsQuote(Queue()[0]));
  EXPECT_EQ(Queue()[1], BunnySpeech::MOOD_QUESTION);
  EXPECT_TRUE(BubbleShown());
  EXPECT_EQ(BubbleText(), Queue()[0]);
  EXPECT_EQ(Mouths(), std::vector<std::string>{"talking"});
  EXPECT_EQ(Main::state->dailyMotivationQuotesSavedDateTime, platform::DayKey(clock.Now()));
  EXPECT_NE(Main::state->habitReportSavedDateTime, "0");
}

TEST_F(BunnySpeechTest, TheQuoteComesOncePerDayAndNotForADaySetBack) {
  LaunchWith();
  Queue().clear();
  Resume();
  EXPECT_TRUE(Queue().empty());  // the same day again
  clock.Set(clock.Now().AddDays(1));
  Resume();
  ASSERT_EQ(Queue().size(), 3u);  // a quote, the question and the report
  EXPECT_TRUE(IsQuote(Queue()[0]));
  EXPECT_EQ(Queue()[1], BunnySpeech::MOOD_QUESTION);
  EXPECT_EQ(Queue()[2], "Let's do tap me to edit/delete! next!");
  // The question is asked once, even while still waiting in the queue.
  clock.Set(clock.Now().AddDays(1));
  // The queue keeps its three lines this time, so the waiting question must be noticed and not
  // added again.
  Resume();
  EXPECT_EQ(std::ranges::count(Queue(), std::string(BunnySpeech::MOOD_QUESTION)), 1);
  // The clock set back: the stored day lies ahead and counts as never, so the
  // day brings one quote (the question still waits) and then nothing more.
  const std::size_t queued = Queue().size();
  // Counted from the start, the days run 0, 1, 2 and now -1, so the stored day 2 lies three days
  // ahead. The quote's stamp is rewritten to the new day, which is why the second resume adds
  // nothing; without that, a clock set back would bring a quote at each resume.
  clock.Set(clock.Now().AddDays(-3));
  Resume();
  EXPECT_EQ(Queue().size(), queued + 1);
  EXPECT_TRUE(IsQuote(Queue().back()));
  Resume();
  EXPECT_EQ(Queue().size(), queued + 1);
}

TEST_F(BunnySpeechTest, UnreadableOrFutureStampsAreTreatedAsNever) {
  // One stamp cannot be read as a day, the other is a day that lies ahead of the fixed clock.
  for (const std::string& stamp : {std::string("soon"), platform::DayKey(DateTime::FromCivil(2027, 1, 5).value())}) {
    LaunchWith({{"dailyMotivationQuotesSavedDateTime", stamp}, {"habitReportSavedDateTime", stamp}});
    ASSERT_EQ(Queue().size(), 2u) << stamp;  // quote and question, no report yet
    EXPECT_EQ(Main::state->dailyMotivationQuotesSavedDateTime, platform::DayKey(clock.Now()));
    EXPECT_NE(Main::state->habitReportSavedDateTime, stamp);
    Queue().clear();
    // A second check on the same day adds nothing, which shows that the bad stamps were replaced
    // by usable ones.
    Resume();
    EXPECT_TRUE(Queue().empty()) << stamp;
  }
}

TEST_F(BunnySpeechTest, TogglesDecideWhatTheDayBrings) {
  LaunchWith({{"dailyMotivationQuotesToggle", false}});
  EXPECT_EQ(Queue(), std::vector<std::string>{std::string(BunnySpeech::MOOD_QUESTION)});
  LaunchWith({{"dailyMotivationQuotesToggle", false}, {"dailyMoodPromptToggle", false}});
  // With both toggles off and no report due on a first start, nothing is left to say and the
  // bubble stays hidden.
  EXPECT_TRUE(Queue().empty());
  EXPECT_FALSE(BubbleShown());
}

TEST_F(BunnySpeechTest, TappingPopsAndSavesUntilTheBubbleClosesOnTheRestingMouth) {
  // The worn costume mouth is the one to return to once the talking ends.
  LaunchWith({{"ownedItems", json::array({{{"isBunnyCostume", true},
                                           {"id", "mouth3"},
                                           {"category", "carrots"},
                                           {"bunnyCostumeCategory", "mouths"},
                                           {"visible", true}}})}});
  ASSERT_EQ(Queue().size(), 2u);
  BunnySpeech::SpeechQueuePop();
  EXPECT_EQ(BubbleText(), BunnySpeech::MOOD_QUESTION);
  // A pop is written to the profile at once, so a line already tapped away does not return after a
  // restart.
  EXPECT_EQ(Stored()["bunnySpeechQueue"], json::array({BunnySpeech::MOOD_QUESTION}));
  BunnySpeech::SpeechQueuePop();
  EXPECT_FALSE(BubbleShown());
  EXPECT_EQ(Stored()["bunnySpeechQueue"], json::array());
  EXPECT_EQ(Mouths(), std::vector<std::string>{"mouth3"});
  BunnySpeech::SpeechQueuePop();  // nothing left: still closed
  EXPECT_FALSE(BubbleShown());
}

TEST_F(BunnySpeechTest, TheQueueOutlivesTheRunAndShowsAgain) {
  LaunchWith({{"bunnySpeechQueue", json::array({"Still here", "And me"})},
              {"dailyMotivationQuotesSavedDateTime", platform::DayKey(clock.Now())}});
  EXPECT_TRUE(BubbleShown());
  EXPECT_EQ(BubbleText(), "Still here");
}

TEST_F(BunnySpeechTest, ACheerReplacesEverythingQueued) {
  LaunchWith();
  BunnySpeech::ShowReassurance();
  ASSERT_EQ(Queue().size(), 1u);
  EXPECT_NE(std::ranges::find(BunnySpeech::reassurances, Queue()[0]), BunnySpeech::reassurances.end());
  EXPECT_EQ(BubbleText(), Queue()[0]);
}

TEST_F(BunnySpeechTest, AnsweringTheMoodRemovesOnlyTheQuestion) {
  LaunchWith();
  const std::string quote = Queue()[0];
  // The question stands second, so removal goes by its text and leaves the line on show in place.
  BunnySpeech::RemoveMoodQuestion();
  EXPECT_EQ(Queue(), std::vector<std::string>{quote});
  EXPECT_EQ(BubbleText(), quote);
  BunnySpeech::RemoveMoodQuestion();  // no question left: nothing happens
  EXPECT_EQ(Queue(), std::vector<std::string>{quote});
}

TEST_F(BunnySpeechTest, TheBubbleTurnsBackForTheSleepingPose) {
  LaunchWith({{"ownedItems", json::array({{{"isBunnyCostume", true},
                                           {"id", "pose0"},
                                           {"category", "carrots"},
                                           {"bunnyCostumeCategory", "pose"},
                                           {"visible", true}}})}});
  auto& bubble = Scene().Find("Canvas/Bunny/SpeechBubble").Get<platform::RectTransform>();
  EXPECT_EQ(bubble.rotation, -90);
  // The first owned item is the pose given above. Hiding it is a change of data alone;
  // DisplayOwnedItems applies it to the scene.
  Main::state->ownedItems[0].visible = false;
  Store::DisplayOwnedItems();
  EXPECT_EQ(bubble.rotation, 0);
}

}  // namespace
}  // namespace tidewell::testing

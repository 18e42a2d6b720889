/*
 * Runs the pet's speech bubble from a queue in the saved game. Pushes append, ShowSpeechBubble
 * displays the front text without removing it, and SpeechQueuePop or RemoveMoodQuestion erases an
 * entry, saves, and shows the next text or closes the bubble. Opening and closing also switch the
 * mouth between its talking and resting looks. The once-a-day texts compare a stamp in the saved
 * game with the clock before they push.
 */
#include "pet/bunny_speech.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "core/game.h"
#include "pet/speech_rules.h"
#include "pet/store_catalogue.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

namespace {

constexpr float SLEEPING_BUBBLE_ROTATION = -90;

const platform::ScreenPath SPEECH_BUBBLE{CANVAS, "Bunny/SpeechBubble"};
const platform::ScreenPath SPEECH_TEXT{SPEECH_BUBBLE, "speechbubble/text"};
const platform::ScreenPath MOUTHS{CANVAS, "Bunny/Mouths"};
const platform::ScreenPath TALKING_MOUTH{MOUTHS, "talking"};

GameObject& Bubble() { return game::Canvas().Find(SPEECH_BUBBLE); }

void ShowOnly(GameObject& layer, std::string_view child) {
  for (const auto& look : layer.Children()) look->SetActive(false);
  layer.Find(child).SetActive(true);
}

const std::string& RandomEntry(const std::vector<std::string>& list) {
  // An empty list ends in an exception here, which ShowDailyMotivationQuote and ShowReassurance
  // catch and log.
  return list.at(static_cast<std::size_t>(game::Services().random.Range(0, static_cast<int>(list.size()))));
}

// Hands out the saved list itself, so an edit changes the state in memory at once; writing it out
// still takes a Save.
std::vector<std::string>& Queue() { return game::SavedGame().bunnySpeechQueue; }

// After the queue lost an entry: the next one shows, or the bubble closes.
void ShowNextOrHide() {
  if (Queue().empty()) {
    BunnySpeech::HideSpeechBubble();
  } else {
    BunnySpeech::ShowSpeechBubble();
  }
}

}  // namespace

void BunnySpeech::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<BunnySpeech>("BunnySpeech");
  registry.RegisterStatic("BunnySpeech.SpeechQueuePop", &BunnySpeech::SpeechQueuePop);
}

void BunnySpeech::ShowSpeechBubble() {
  const auto& queue = Queue();
  // With nothing to say the bubble and mouth stay as they are; closing them is left to
  // HideSpeechBubble.
  if (queue.empty()) return;
  GameObject& bubble = Bubble();
  bubble.Find(SPEECH_TEXT).Get<platform::Text>().text = queue.front();
  bubble.SetActive(true);
  GameObject& mouths = game::Canvas().Find(MOUTHS);
  for (const auto& look : mouths.Children()) look->SetActive(false);
  mouths.Find(TALKING_MOUTH).SetActive(true);
  // The question is also the signal that opens the mood prompt, a beat later.
  if (queue.front() == MOOD_QUESTION) game::StartMoodPrompt();
}

std::string BunnySpeech::RestingMouth() {
  const auto& owned = game::SavedGame().ownedItems;
  const auto worn = std::ranges::find_if(
      owned, [](const OwnedItem& item) { return item.bunnyCostumeCategory == "mouths" && item.visible; });
  return worn == owned.end() ? "default" : worn->id;
}

void BunnySpeech::HideSpeechBubble() {
  Bubble().SetActive(false);
  ShowOnly(game::Canvas().Find(MOUTHS), RestingMouth());
  // Comes last because ShowOnly hides all the mouths first and would undo a mouth switched on
  // here.
  Store::OverrideBunnyMouthAtLowHealth();
}

void BunnySpeech::SpeechQueuePop() {
  game::PlayClickAudio();
  auto& queue = Queue();
  if (!queue.empty()) {
    // Logged before the erase, while the front text still exists.
    game::Services().log.Write(fmt::format("Deleting item in speech queue: {}", queue.front()));
    queue.erase(queue.begin());
    game::Save("Saving speech queue");
  }
  // Runs for an empty queue too, so a tap then simply closes the bubble.
  ShowNextOrHide();
}

void BunnySpeech::RemoveMoodQuestion() {
  auto& queue = Queue();
  const auto question = std::ranges::find(queue, MOOD_QUESTION);
  if (question == queue.end()) return;
  game::Services().log.Write(fmt::format("Deleting item in speech queue: {}", *question));
  queue.erase(question);
  game::Save("Saving speech queue");
  // If the question stood further back, the same front text shows again: "A", question, "B"
  // becomes "A", "B" and the bubble still reads "A".
  ShowNextOrHide();
}

void BunnySpeech::PushDailyMotivationQuote() {
  if (game::SavedGame().dailyMotivationQuotesToggle) Queue().push_back(RandomEntry(quotes));
}

void BunnySpeech::PushMoodQuestion() {
  auto& queue = Queue();
  // A question still unanswered from an earlier day is not queued twice.
  if (game::SavedGame().dailyMoodPromptToggle && std::ranges::find(queue, MOOD_QUESTION) == queue.end())
    queue.emplace_back(MOOD_QUESTION);
}

void BunnySpeech::ShowDailyMotivationQuote() {
  try {
    if (!game::SavedGameLoaded()) return;
    const platform::DateTime now = game::Services().clock.Now();
    if (!DailyQuoteDue(game::SavedGame().dailyMotivationQuotesSavedDateTime, now)) return;
    // The day is marked before the pushes, so switched-off texts or a failure further down do not
    // lead to another try on the same day.
    game::SavedGame().dailyMotivationQuotesSavedDateTime = platform::DayKey(now);
    PushDailyMotivationQuote();
    PushMoodQuestion();
    ShowSpeechBubble();
  } catch (const std::exception& failure) {
    game::Services().log.Write(fmt::format("show daily motivation catched: {}", failure.what()));
  }
}

void BunnySpeech::ShowHabitReport() {
  try {
    if (!game::SavedGameLoaded()) return;
    State& state = game::SavedGame();
    const platform::DateTime now = game::Services().clock.Now();
    const auto since = LastReportDay(state.habitReportSavedDateTime, now);
    if (!since) {
      // Without a usable earlier stamp there is no period to report on, so this run only sets the
      // starting point.
      state.habitReportSavedDateTime = platform::TickStamp(now);
      return;
    }
    if (*since == now.Midnight()) return;
    // The period starts at midnight of the last report's day. After a report on Monday at 9:00,
    // one on Wednesday counts everything since Monday 0:00, including completions the first report
    // already counted.
    std::string text = HabitReportText(state.habitList, *since, game::Services().log);
    if (!text.empty()) Queue().push_back(std::move(text));
    ShowSpeechBubble();
    state.habitReportSavedDateTime = platform::TickStamp(now);
  } catch (const std::exception&) {
    // The report waits for the next day; the stamp stays as it was.
  }
}

void BunnySpeech::ShowReassurance() {
  try {
    // Drawn before the queue is cleared, so a failed draw leaves the waiting texts in place. The
    // reference points into the fixed list and outlives the clear.
    const std::string& cheer = RandomEntry(reassurances);
    auto& queue = Queue();
    queue.clear();
    queue.push_back(cheer);
    ShowSpeechBubble();
  } catch (const std::exception& failure) {
    game::Services().log.Write(fmt::format("reassurance catched: {}", failure.what()));
  }
}

void BunnySpeech::SleepingSpeechBubbleOrientation() {
  Bubble().Get<platform::RectTransform>().rotation = SLEEPING_BUBBLE_ROTATION;
}

void BunnySpeech::ResetSpeechBubbleOrientation() { Bubble().Get<platform::RectTransform>().rotation = 0; }

}  // namespace tidewell

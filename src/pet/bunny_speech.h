// The pet's speech bubble: a saved queue of texts, the first one shown over
// the pet's head. The daily quote and mood question, the habit report and the
// cheers after a completed habit or a level-up all speak through it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class BunnySpeech final : public platform::Cloneable<BunnySpeech, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "BunnySpeech"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  static const std::vector<std::string> quotes;        // one a day; the last ones are practical tips
  static const std::vector<std::string> reassurances;  // cheers after a completed habit or a level-up
  static constexpr std::string_view MOOD_QUESTION = "How are you feeling today?";

  // The mouth the pet shows while silent: the worn mouth costume, else its own.
  static std::string RestingMouth();

  static void ShowSpeechBubble();
  static void HideSpeechBubble();
  // A tap on the bubble: the first text goes, the next one shows.
  static void SpeechQueuePop();
  // The mood question has been answered or dismissed: it leaves the queue
  // wherever it stands; the other texts stay.
  static void RemoveMoodQuestion();
  static void PushDailyMotivationQuote();
  static void PushMoodQuestion();
  // Once per calendar day: a quote and the mood question.
  static void ShowDailyMotivationQuote();
  // On the first start or resume of a later day: the habits done most since the last report.
  static void ShowHabitReport();
  // A random cheer, alone in the queue.
  static void ShowReassurance();
  // The bubble reads upright on the pet turned for the sleeping pose, or on the upright pet.
  static void SleepingSpeechBubbleOrientation();
  static void ResetSpeechBubbleOrientation();
};

}  // namespace tidewell

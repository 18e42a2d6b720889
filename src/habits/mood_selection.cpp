/*
 * Runs the mood prompt: a pressed button picks a mood, and confirming files it with the note text
 * under today's midnight. Pressing a mood only changes the choice held in memory and the
 * highlight; nothing reaches the saved history before confirmation. Confirming and closing both
 * end in the same hiding step, which also takes the question out of the pet's queue.
 */
#include "habits/mood_selection.h"

#include "core/game.h"
#include "habits/moods.h"
#include "pet/bunny_speech.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

namespace {
const platform::ScreenPath PROMPT{CANVAS, "MoodSelection"};
const platform::ScreenPath PROMPT_HIGHLIGHT{PROMPT, "Highlight"};
const platform::ScreenPath PROMPT_NOTE{PROMPT, "InputField"};
}  // namespace

// Takes the position of the first child with that name and stops; when no child matches, the
// highlight stays where it was.
void MoveMoodHighlight(GameObject& panel, const platform::ScreenPath& highlight, std::string_view mood) {
  for (const auto& child : panel.Children()) {
    if (child->Name() != mood) continue;
    panel.Find(highlight).Get<platform::RectTransform>().localPosition =
        child->Get<platform::RectTransform>().localPosition;
    return;
  }
}

void EnableMoodButtons(GameObject& panel) {
  for (std::string_view mood : moods::MOODS)
    for (const auto& child : panel.Children())
      if (child->Name() == mood) child->Get<platform::Button>().interactable = true;
}

void MoodSelection::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<MoodSelection>("MoodSelection");
  registry.Register("MoodSelection.MoodPressed", &MoodSelection::MoodPressed);
  registry.Register("MoodSelection.ConfirmButton", &MoodSelection::ConfirmButton);
  registry.Register("MoodSelection.Close", &MoodSelection::Close);
}

void MoodSelection::OnEnable() { EnableMoodButtons(Object()); }

void MoodSelection::MoodPressed() {
  const GameObject* pressed = GetScene().Selected();
  // The selected object may be none or something other than a mood button, so its name must be one
  // of the known moods before it is stored.
  if (!pressed || !moods::MoodIndex(pressed->Name())) return;
  recentMoodSelection = pressed->Name();
  MoveMoodHighlight(Object(), PROMPT_HIGHLIGHT, recentMoodSelection);
}

bool MoodSelection::IsMoodAlreadySelectedForToday() {
  // Records are keyed by the ticks of midnight, so a time such as 15:40 has to be cut back to
  // 00:00 before it can match.
  const auto today = game::Services().clock.Now().Midnight().Ticks();
  return moods::FindRecord(game::SavedGame().moodHistory, today) != nullptr;
}

void MoodSelection::ConfirmButton() {
  // Tested again at the moment of confirming, so a second answer on one day adds no record; the
  // prompt still closes.
  if (IsMoodAlreadySelectedForToday()) {
    game::Services().log.Write("Mood already selected today");
  } else {
    MoodItem record;
    record.mood = recentMoodSelection;
    record.date = game::Services().clock.Now().Midnight().Ticks();
    record.note = Object().Find(PROMPT_NOTE).Get<platform::InputField>().Text();
    game::SavedGame().moodHistory.push_back(std::move(record));
    // The record has been moved into the history by now, so the message reads the mood from the
    // member.
    game::Save("Saving mood selection: " + recentMoodSelection);
  }
  Hide();
}

void MoodSelection::Close() { Hide(); }

// Answered or dismissed: only the question leaves the pet's queue.
void MoodSelection::Hide() {
  Object().SetActive(false);
  BunnySpeech::RemoveMoodQuestion();
}

}  // namespace tidewell

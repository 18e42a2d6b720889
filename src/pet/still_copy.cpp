/*
 * Strips a copied game object down to a picture. The recursive walk takes pointer-receiving
 * behaviours off an object and its descendants, and the pet's variant first destroys the speech
 * bubble and detaches the speech behaviour, so that the walk then meets a smaller tree.
 */
#include "pet/still_copy.h"

#include <vector>

#include "core/game.h"
#include "pet/bunny_speech.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/screen_path.h"

namespace tidewell {

namespace {
const platform::ScreenPath PET{CANVAS, "Bunny"};
const platform::ScreenPath PET_SPEECH_BUBBLE{PET, "SpeechBubble"};
}  // namespace

void RemovePointerReceivers(platform::GameObject& copy) {
  for (platform::Behaviour* behaviour : copy.Behaviours())
    if (behaviour->ReceivesPointerEvents()) copy.RemoveComponent(*behaviour);
  for (const auto& child : copy.Children()) RemovePointerReceivers(*child);
}

void MakeStillPet(platform::GameObject& petCopy) {
  // The bubble goes first: its button would be a pointer receiver of its own.
  if (platform::GameObject* bubble = petCopy.TryFind(PET_SPEECH_BUBBLE)) petCopy.GetScene().DestroyImmediate(*bubble);
  // Speech is removed by type, because the walk below judges a behaviour by whether it receives
  // pointer events.
  if (auto* speech = petCopy.GetComponent<BunnySpeech>()) petCopy.RemoveComponent(*speech);
  RemovePointerReceivers(petCopy);
}

}  // namespace tidewell

// The daily mood prompt "MoodSelection", opened when the pet asks how the user
// feels: today's mood and a note, recorded once a day.
#pragma once

#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/screen_path.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
}  // namespace tidewell::platform

namespace tidewell {

// Moves a mood panel's highlight (declared below the panel) onto its mood button named `mood`.
void MoveMoodHighlight(platform::GameObject& panel, const platform::ScreenPath& highlight, std::string_view mood);
// Every mood button of a panel usable again.
void EnableMoodButtons(platform::GameObject& panel);

class MoodSelection final : public platform::Cloneable<MoodSelection, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "MoodSelection"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // The last mood pressed; kept across showings of the prompt.
  std::string recentMoodSelection = "okay";

  void OnEnable() override;

  void MoodPressed();
  void ConfirmButton();
  void Close();

  static bool IsMoodAlreadySelectedForToday();

 private:
  void Hide();
};

}  // namespace tidewell

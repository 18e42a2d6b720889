// The settings panel "Settings": the user's toggles, the pet's name, challenge
// and vacation modes, resetting the pet's position, clearing shown items, the
// interface language, the hidden special-code field, links, help and credits;
// and the one switch for dragging the pet and placed items.
#pragma once

#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
class ScreenPath;
}  // namespace tidewell::platform

namespace tidewell {

class Settings final : public platform::Cloneable<Settings, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Settings"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // The panel shows the saved settings each time it opens.
  void OnEnable() override;

  void ToggleSettings();

  // --- Toggles ---------------------------------------------------------------------
  void ChallengeModeToggleOnValueChanged(bool flag);
  void OnValueChangedChallengeMode(float value);
  void ConfirmChallengeMode();
  void CloseChallengeModeSetDifficulty();  // leaves challenge mode off
  void VacationModeToggleOnValueChanged(bool flag);
  void BunnyNameToggleOnValueChanged(bool flag);
  void BunnyNameTextOnEndEdit(std::string text);
  void MusicToggleOnValueChanged(bool flag);
  void SFXToggleOnValueChanged(bool flag);
  void DragToggleOnValueChanged(bool flag);
  void WeekPreferenceOnValueChanged(bool flag);
  void DailyMotivationQuotesToggleOnValueChanged(bool flag);
  void DailyMoodPromptToggleOnValueChanged(bool flag);
  void OpenHabitTrackerStartupToggleOnValueChanged(bool flag);

  // --- Actions ---------------------------------------------------------------------
  void ResetBunnyPositionButton();
  void ToggleClearItemsSelection();
  void ClearItems(std::string categoryToClear);
  void ToggleLanguageSelection();
  void LanguageSelection(std::string code);
  void SecretCodeButton();
  void SpecialCodeOnValueChanged(std::string text);
  void ToggleRedeemedSomething();

  // --- Links, help and credits -------------------------------------------------------
  void RateUsButton();
  void YoutubeButton();
  void WebsiteTutorialLink();
  void CreditsToggle();
  void TutorialButton();
  void ToggleChallengeModeHelp();
  void ToggleVacationModeHelp();

  // Enables the drag behaviour of the pet and of every placed item exactly when
  // dragging is on. An object without its drag behaviour is logged and skipped.
  static void UpdateDragScriptsInteractability();

 private:
  // Flips a child of the panel; the click sounds when it opens.
  void ToggleChild(const platform::ScreenPath& child);
  void OpenLink(const std::string& url);
  void RedeemCode(const std::string& code, std::string_view popupText);

  int challengeModeHealthDrain = 15;  // chosen on the slider, waiting for confirmation
  int secretcodetaps = 0;             // taps on the hidden button in this run
};

}  // namespace tidewell

// The leaderboard panel "Leaderboards": the top pets by level, read at most
// once a day and drawn with ranks, crowns and dressed copies of the pet, and
// the form that submits the user's own pet.
#pragma once

#include <string_view>
#include <vector>

#include "core/records.h"
#include "platform/behaviour.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
}  // namespace tidewell::platform

namespace tidewell {

class Leaderboards final : public platform::Cloneable<Leaderboards, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Leaderboards"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void ToggleSubmitForm();
  void SubmitButton();

 private:
  void FetchLeaderboard();
  platform::Routine FetchLeaderboardData();
  void GenerateLeaderboardList();
  void UpdatePrefabBunnyCostume(platform::GameObject& row, const std::vector<OwnedItem>& costume);
  void BunnyCostumePreview();
  platform::Routine SubmitYourself();
  bool MinimumStandard();
  void SetBackdropInteractable(bool interactable);
  void SetMessage(std::string_view text);
  void SetFormMessage(std::string_view text);

  platform::GameObject* leaderboardItemPrefab_ = nullptr;
};

}  // namespace tidewell

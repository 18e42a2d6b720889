// The core component on "MainScript": owns the saved game of the running app
// and runs start-up, pause and resume, and the per-frame step.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/state.h"
#include "platform/behaviour.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
class Text;
struct Services;
}  // namespace tidewell::platform

namespace tidewell {

class Main final : public platform::Cloneable<Main, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Main"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // Room numbering of currentRoom, cleaningRoom and draggableRoom.
  enum Rooms { BEDROOM = 0, GARDEN = 1, KITCHEN = 2, LIVINGROOM = 3 };

  // Number of the current announcement: the popup shows once for each value.
  const int ANNOUNCEMENTINCREMENT = 45;

  // --- Shared state, reset with each run -------------------------------------
  static std::unique_ptr<State> state;  // null until LoadState
  static const std::string PLAYERPREF_STATE;
  static platform::Text* habitTimerText;  // the focus-timer label, set at start-up
  static void ResetStatics();

  // --- Persistence -----------------------------------------------------------
  // Writes the whole record; returns once it is on storage. The message labels the log line.
  static void Save(std::string_view message);
  static void LoadState();
  static void TechDebt();

  // --- Start-up steps ----------------------------------------------------------
  void OnResume();
  void ShowAnnouncements();
  void AskForBunnyName();
  void Tutorial();
  void InitHabitTimerText();
  void OpenHabitTrackerStartup();

  // --- Handlers ----------------------------------------------------------------
  void ConfirmBunnyName();
  void ToggleMenuItem();
  void ToggleHamburgerMenu();

  // --- Sounds ------------------------------------------------------------------
  static void PlayClickAudio();
  static void PlayTimerEndAudio();

  // --- Hooks -------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // True once start-up has run to its end (the headless runner waits for it).
  static bool StartupFinished() { return startupFinished_; }

 private:
  void CheckOnlineServicesReadiness();
  void ShowSaveKeptAside();
  void StepFocusTimer();
  platform::Routine OpenHabitTrackerAfterDelay();
  static platform::GameObject& Canvas();
  static void PlaySound(std::string_view path);

  static platform::Services* services_;
  static Main* instance_;
  static bool saveKeptAside_;
  static bool startupFinished_;
};

}  // namespace tidewell

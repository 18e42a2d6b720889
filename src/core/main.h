// The core component on "MainScript": owns the saved game of the running app
// and runs start-up, pause and resume, and the per-frame step.
#pragma once

#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/state.h"
#include "platform/ads.h"
#include "platform/behaviour.h"
#include "platform/color.h"
#include "platform/review.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
class Text;
struct Services;
}  // namespace tidewell::platform

namespace tidewell {

struct HealthDecayOutcome;

class Main final : public platform::Cloneable<Main, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Main"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // Room numbering of currentRoom, cleaningRoom and draggableRoom.
  using Rooms = tidewell::Rooms;
  using enum tidewell::Rooms;

  // Number of the current announcement: the popup shows once for each value.
  const int ANNOUNCEMENTINCREMENT = 45;

  // --- Shared state, reset with each run -------------------------------------
  static std::unique_ptr<State> state;  // null until LoadState
  static const std::string PLAYERPREF_STATE;
  static platform::Text* habitTimerText;  // the focus-timer label, set at start-up
  static void ResetStatics();

  // --- Persistence -----------------------------------------------------------
  // Writes the whole record; returns once it is on storage. The message labels
  // the log line. When storage fails the record stays in memory, the banner
  // "Canvas/SaveFailed" says why until a save succeeds, and the save is tried
  // again with the next one and every SAVE_RETRY_SECONDS.
  static void Save(std::string_view message, const std::source_location& caller = std::source_location::current());
  static constexpr double SAVE_RETRY_SECONDS = 3;
  static void LoadState();
  static void TechDebt();
  // Ends the app at once. With `keepStoredGame` nothing of the running game
  // is written any more (saves are refused and the pause steps skipped), so
  // a saved game stored in its place is what the next start reads.
  static void Quit(bool keepStoredGame, const std::source_location& caller = std::source_location::current());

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
  static void ToggleBugAnnouncement();
  // Opens the mood prompt 1 s after it starts; started on Main, so it outlives any panel.
  static platform::Routine ShowMoodSelection();

  // The referral teaser's button: on to the account panel.
  static void RedirectToCloud();
  // The focus timer's label in the menu bar: concludes the running timer.
  void ConcludeHabitTimerButton();

  // --- Main screen -------------------------------------------------------------
  // Rewrites the counters of the menu bar and the store header from the saved game.
  static void UpdateDisplayInfo(const std::source_location& caller = std::source_location::current());
  // An opaque colour from six hexadecimal digits ("70FF7B").
  static platform::Color HexToRgb(std::string_view hex);

  // --- Sounds ------------------------------------------------------------------
  static void PlayClickAudio(const std::source_location& caller = std::source_location::current());
  static void PlayTimerEndAudio();
  // Plays a sound of the screen (one under SFX) when sound effects are on.
  static void PlaySound(const platform::ScreenPath& sound,
                        const std::source_location& caller = std::source_location::current());

  // --- Gain animations ---------------------------------------------------------
  // Each shows its amount for 7 s; a routine does nothing until started, and
  // shows nothing for an amount of 0 or less.
  static platform::Routine CoinAnimation(int coins);
  static platform::Routine CarrotAnimation(int carrots);
  static platform::Routine HealthAnimation(int health);
  static platform::Routine BonusCoinAnimation(int coins);
  static platform::Routine CoinsSpentAnimation(int coins);
  // The running show of each kind, if any.
  static platform::RoutineHandle coinAnimationInstance;
  static platform::RoutineHandle carrotAnimationInstance;
  static platform::RoutineHandle healthAnimationInstance;
  static platform::RoutineHandle bonusCoinAnimationInstance;
  static platform::RoutineHandle coinsSpentAnimationInstance;
  // The one way to start a gain show: stops the running show of its kind and
  // runs the new one on Main, so it lasts its full 7 s whatever becomes of the
  // caller's panel. An amount of 0 or less leaves the running show alone.
  // Starts the mood prompt's routine on Main (game::StartMoodPrompt).
  static void StartMoodPrompt(const std::source_location& caller = std::source_location::current());
  static void StartInSlot(platform::RoutineHandle& slot, platform::Routine (*animation)(int), int amount,
                          const std::source_location& caller = std::source_location::current());
  // The reveal of a granted daily-luck reward ("extraTry", "rareSkin" or "").
  static platform::Routine DailyLuckRewardAdAnimation(int coins, int carrots, int health, std::string customPrize);

  // --- Cleaning clicker, levels and rooms --------------------------------------
  static constexpr int CLICKER_COST = 1;  // energy per cleaning step
  static int lastCarrotsGiven;            // carrots paid by the last level-up
  void ClickerPressedDown();
  void ClickerPressedUp();
  void ClickerClicked();  // one cleaning step
  void ChangeRoom(int roomIndex);
  void UpdateClickerBarFillAndText();
  static void UpdateBunnyPosition();
  void LevelUpFreeCarrots();
  void ToggleLevelUpPrompt();
  void ToggleRoomUnlockedBonusCarrots();
  void ToggleNoCoinsReminder();
  void ToggleItemUnlockedPopup();
  void StoreRedirectFromUnlockedMessage();
  static bool IsNewItemUnlockedForThisLevel();

  // --- Health decay, core reminders and inactivity bonus ---------------------------
  const int HEALTH_DECAY_PER_DAY = 15;
  const int ZERO_HEALTH_LVL_DECAY_PER_DAY = 1;  // levels per decayed day at 0 health, at most 5 per decay
  // The channel every reminder of the app is sent on.
  static constexpr std::string_view NOTIFICATION_CHANNEL_ID = tidewell::NOTIFICATION_CHANNEL_ID;
  void ToggleHealthDecayInformation();

  // --- Rewarded ads ------------------------------------------------------------
  // The ad most recently requested; each request replaces it, and the events
  // of a replaced ad are ignored.
  static std::unique_ptr<platform::RewardedAd> rewardedAd;
  static platform::AdRequest CreateAdRequest();
  static void RequestRewardedAd();
  // Shows the current ad, loaded or not (an ad not loaded shows nothing).
  static void ShowRewardedAd();
  static bool RewardedAdLoaded();
  void MultiplyCarrotsButton();
  void SuperficialAdClose();
  // The practice countdown on `panel` (its child "Text"), for the two offers:
  // "Superficial Ad\n30 seconds" down to 0 seconds, one step a second.
  static platform::Routine PracticeCountdown(platform::GameObject& panel);

  // --- Review prompt -----------------------------------------------------------
  static platform::Review* androidReviewManager;  // the run's review service, set at start-up
  // After 2 s on the caller's component, starts the review flow on Main.
  static platform::Routine ShowDelayedInterstitialAd();
  static platform::Routine AndroidRequestStoreReview();

  // --- Analytics and share -----------------------------------------------------
  // Records a usage event named by the first 40 UTF-16 units of `message`,
  // cut at a character's boundary; a failure is logged and answered with the
  // event "error_logevent".
  static void LogEvent(std::string_view message, const std::source_location& caller = std::source_location::current());
  void ShareButton();
  void CloseShareFailed();

  // Starts a routine on Main, which lives as long as the app.
  static platform::RoutineHandle StartOnMain(platform::Routine routine);

  // The screen's "Canvas" and the run's services; throw NoGameRunning naming
  // the caller while no Main is awake.

  static platform::GameObject& Canvas(const std::source_location& caller = std::source_location::current());
  static platform::Services& Services(const std::source_location& caller = std::source_location::current());

  // --- Hooks -------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  bool NeedsEveryFrame() const override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // True once start-up has run to its end (the headless runner waits for it).
  static bool StartupFinished() { return startupFinished_; }

 private:
  void CheckOnlineServicesReadiness();
  bool LoadStateOrShowProblem();
  void ShowSaveKeptAside();
  static void ShowSaveFailing(const std::string& reason);
  static void HideSaveFailing();
  platform::Routine RetryFailedSave();
  platform::RoutineHandle saveRetry_;
  void StepFocusTimer();
  platform::Routine OpenHabitTrackerAfterDelay();
  void PlayMusic();
  static platform::Routine GainAnimation(int amount, const platform::ScreenPath& show,
                                         const platform::ScreenPath& showText, std::string text);
  void StartCoroutineBlink();
  platform::Routine Blink();

  // Clicker, levels and rooms.
  platform::Routine LevelUp();
  void UpdateClickerBarMax();
  void UpdateCleaningRoomIndex();
  void UpdateDirtyItemsShown();
  void ShowNonStoreUnlockedItems();
  void UpdateRoomSelection();
  void UpdateClickerUI();
  void UpdateClickerPosition();
  void UpdateClickerBarIcon();
  void ShowCurrentRoom();
  void ShowRoomUnlockedBonusCarrots();
  void ShowChangeRoomTutorial();
  void OpenPopup(const platform::ScreenPath& popup);
  int coinsSpent = 0;  // energy spent since the clicker was last pressed down
  platform::TimerHandle clickerTimer_;

  // Rewarded ads, review prompt and share.
  void InitializeAds();
  void InitAndroidInAppReview();
  platform::Routine SuperficialAdOpen();
  platform::Routine TakeScreenshotAndShare();
  void ShowLevelUpPromptOffer();
  static std::unique_ptr<platform::ReviewInfo> reviewInfo_;  // held while a review flow runs
  static int rewardedAdSerial_;  // counts the requests; events of an older one are ignored
  static bool rewardedAdPaid_;   // the current ad's reward has been paid
  bool practiceOpen_ = false;    // the level-up's practice countdown is open and not yet paid

  // Health decay, core reminders and inactivity bonus.
  void AndroidNotificationsInit();
  void HealthDecay();
  void ShowHealthDecayPunishment(const HealthDecayOutcome& outcome, const std::vector<OwnedItem*>& takenAway);
  void ClearDisplayedNotifications();
  void ClearNotificationsHealth();
  void ClearInactiveNotifications();
  void InactiveBonusEligibility();
  void ScheduleHealthNotifications();
  void ScheduleInactiveNotifications();
  // Day key of the day this run last scheduled them: once a day, as a run can last weeks.
  std::string lowHealthNotificationsDay_;

  // The awake Main and the loaded saved game, or NoGameRunning naming the caller.
  static Main& Instance(const std::source_location& caller);
  static State& LoadedState(const std::source_location& caller);

  static platform::Services* services_;
  static Main* instance_;
  static bool saveKeptAside_;
  static bool saveFailing_;
  static std::vector<std::string> saveResetMembers_;  // empty when nothing of the save could be read
  static bool startupFinished_;
  static bool storedGameKept_;  // the app is ending on a saved game stored in place of the running one
};

}  // namespace tidewell

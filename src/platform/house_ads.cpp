/*
 * Loads rewarded ads, shows each as a card and reports back to whoever holds the ad. The ad object
 * owns its Shared record while callbacks in flight hold weak pointers, so dropping the ad silences
 * them. Control goes from Load through the AdLoader and the queue to the loaded flag, then from
 * Show to the overlay of the current scene. The overlay counts down in Update and ends in
 * OnDisable, and both reports pass through the queue again.
 */
#include "platform/house_ads.h"

#include <array>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/main_thread_queue.h"
#include "platform/scene.h"

namespace tidewell::platform {

namespace {

struct Tip {
  std::string_view title;
  std::string_view text;
};

constexpr std::array<Tip, 6> TIPS{{
    {"Start tiny", "Two minutes a day beats an hour once a month. Make the first step so small you can't say no."},
    {"Stack your habits", "Tie a new habit to one you already have: \"After my morning coffee, I stretch.\""},
    {"Never miss twice", "A missed day is an accident. Two in a row is a new habit. Come back tomorrow."},
    {"Make it easy to see", "Put the book on your pillow and the water bottle on your desk. Cues do the remembering."},
    {"Celebrate small wins", "Tick it off the moment it's done. Your bunny cheers, and so should you."},
    {"Plan for bad days", "Decide now what the smallest version of your habit is on a tired day."},
}};

}  // namespace

// --- Loading ------------------------------------------------------------------------------

TimedAdLoader::~TimedAdLoader() {
  // All workers are asked to stop before the first join, so pending waits end together instead of
  // one after another.
  for (Worker& worker : workers_) worker.thread.request_stop();
  wake_.notify_all();
  workers_.clear();  // joins
}

void TimedAdLoader::Load(std::string_view unitId, std::function<void(std::string error)> done) {
  // The test unit answers inside this call on the caller's thread, so done must cope with running
  // before Load returns.
  if (unitId == HouseAds::TEST_UNIT_ID) {
    done({});
    return;
  }
  // Erasing a jthread joins it, so only workers that have raised their flag are dropped and Load
  // hardly blocks.
  std::erase_if(workers_, [](const Worker& worker) { return worker.finished->load(); });
  auto finished = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({finished, std::jthread([this, finished, done = std::move(done)](std::stop_token stop) {
                        std::unique_lock lock(mutex_);
                        const auto wait = std::chrono::duration<double>(LOAD_SECONDS);
                        // The predicate is constantly false, so a spurious wake keeps waiting and
                        // the result is false after a timeout and a stop alike; stop_requested()
                        // tells the two apart.
                        const bool stopped = wake_.wait_for(lock, stop, wait, [] { return false; });
                        if (!stopped && !stop.stop_requested()) done({});
                        *finished = true;
                      })});
}

// --- Ads ----------------------------------------------------------------------------------

struct HouseAds::Shared {
  RewardedAd::Events events;
  std::string unitId;
  std::size_t tip = 0;
  bool loading = false;
  bool loaded = false;
  bool shown = false;
};

namespace {

class HouseRewardedAd final : public RewardedAd {
 public:
  HouseRewardedAd(MainThreadQueue& queue, AdLoader& loader, Log& log, std::function<Scene*()> currentScene,
                  std::shared_ptr<HouseAds::Shared> shared)
      : queue_(queue), loader_(loader), log_(log), currentScene_(std::move(currentScene)), shared_(std::move(shared)) {}

  void SetEvents(Events events) override { shared_->events = std::move(events); }
  // A shown ad is spent: loaded stays set, so Load returns early too and the next card needs a new
  // ad.
  bool IsLoaded() const override { return shared_->loaded && !shared_->shown; }

  void Load(const AdRequest&) override {
    if (shared_->loading || shared_->loaded) return;
    shared_->loading = true;
    std::weak_ptr<HouseAds::Shared> weak = shared_;
    // The callback takes the queue and a weak pointer instead of this, since the answer can come
    // from a worker thread after the ad is gone. The queue must outlive pending loads.
    loader_.Load(shared_->unitId, [&queue = queue_, weak](std::string error) {
      queue.Post([weak, error = std::move(error)] {
        auto shared = weak.lock();
        if (!shared) return;  // the ad was dropped while it loaded
        // The flags change before the events run, so a loaded handler can call Show at once and a
        // failure handler can call Load again.
        shared->loading = false;
        shared->loaded = error.empty();
        if (shared->loaded && shared->events.loaded) shared->events.loaded();
        if (!shared->loaded && shared->events.failedToLoad) shared->events.failedToLoad(error);
      });
    });
  }

  void Show() override {
    if (!IsLoaded()) return;
    Scene* scene = currentScene_();
    GameObject* overlay = scene ? scene->TryFind(HouseAdOverlay::PATH) : nullptr;
    auto* presenter = overlay ? overlay->GetComponent<HouseAdOverlay>() : nullptr;
    // Without an overlay the ad stays unshown and fires no event, so a later Show on another
    // screen can still succeed.
    if (!presenter) {
      log_.Write(fmt::format("House ad not shown: the screen has no {}", HouseAdOverlay::PATH));
      return;
    }
    shared_->shown = true;
    // Tips repeat after six ads: the seventh has tip 6, and 6 % 6 gives the first card again.
    const Tip& tip = TIPS[shared_->tip % TIPS.size()];
    const bool test = shared_->unitId == HouseAds::TEST_UNIT_ID;
    presenter->Present({test ? "Test ad" : "Ad", std::string(tip.title), std::string(tip.text)},
                       Later(&Events::earnedReward), Later(&Events::closed));
  }

 private:
  // The overlay's report, delivered from the next frame's queue step.
  std::function<void()> Later(std::function<void()> Events::*event) {
    std::weak_ptr<HouseAds::Shared> weak = shared_;
    return [&queue = queue_, weak, event] {
      queue.Post([weak, event] {
        auto shared = weak.lock();
        if (shared && shared->events.*event) (shared->events.*event)();
      });
    };
  }

  MainThreadQueue& queue_;
  AdLoader& loader_;
  Log& log_;
  std::function<Scene*()> currentScene_;
  std::shared_ptr<HouseAds::Shared> shared_;
};

}  // namespace

HouseAds::HouseAds(MainThreadQueue& queue, AdLoader& loader, Log& log, std::function<Scene*()> currentScene)
    : queue_(queue), loader_(loader), log_(log), currentScene_(std::move(currentScene)) {}

void HouseAds::Initialize() { log_.Write("House ads ready: rewarded cards with habit tips"); }

std::unique_ptr<RewardedAd> HouseAds::CreateRewardedAd(std::string_view unitId) {
  auto shared = std::make_shared<Shared>();
  shared->unitId = std::string(unitId);
  shared->tip = static_cast<std::size_t>(created_++);
  return std::make_unique<HouseRewardedAd>(queue_, loader_, log_, currentScene_, std::move(shared));
}

// --- The overlay --------------------------------------------------------------------------

void HouseAdOverlay::RegisterHandlers(HandlerRegistry& registry) {
  registry.RegisterBehaviour<HouseAdOverlay>("HouseAdOverlay");
  registry.Register("HouseAdOverlay.CloseButton", &HouseAdOverlay::CloseButton);
}

void HouseAdOverlay::Present(Card card, std::function<void()> earned, std::function<void()> closed) {
  // An open card is closed before the new callbacks are stored, because OnDisable reports and
  // clears whatever callbacks are held at that point.
  if (Object().ActiveSelf()) CloseButton();
  GameObject& overlay = Object();
  overlay.Find("Label").Get<Text>().text = std::move(card.label);
  overlay.Find("Title").Get<Text>().text = std::move(card.title);
  overlay.Find("Tip").Get<Text>().text = std::move(card.tip);
  remaining_ = WATCH_SECONDS;
  earned_ = std::move(earned);
  closed_ = std::move(closed);
  ShowCountdown();
  overlay.SetActive(true);
}

void HouseAdOverlay::Update() {
  if (remaining_ <= 0) return;
  remaining_ -= GetScene().Time().deltaTime;
  // The exchange empties earned_ before the call, so the reward is reported once per card.
  if (remaining_ <= 0 && earned_) std::exchange(earned_, {})();
  ShowCountdown();
}

void HouseAdOverlay::ShowCountdown() {
  // Rounds up, so 14.2 s left reads 15. The 1e-9 keeps floating-point residue from adding a
  // second: 14.0000000001 reads 14.
  Object().Find("Countdown").Get<Text>().text =
      remaining_ > 0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(remaining_ - 1e-9))) : "Reward earned!";
}

void HouseAdOverlay::CloseButton() { Object().SetActive(false); }

// However the card leaves the screen, the ad has closed.
void HouseAdOverlay::OnDisable() {
  remaining_ = 0;
  // A card closed early still holds earned_ and drops it unpaid; after the countdown it is already
  // empty.
  earned_ = {};
  if (closed_) std::exchange(closed_, {})();
}

}  // namespace tidewell::platform

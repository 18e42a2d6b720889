/*
 * Runs one scene at a time and steps it frame by frame. Input, the back key and screen requests
 * are only noted when they arrive and take effect at fixed points of RunFrame. The count of
 * routine steps is compared across the frame to learn whether anything ran, and that answer feeds
 * both ChangedSinceRendered and TimeUntilWork, by which a caller can skip drawing or sleep.
 */
#include "platform/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/main_thread_queue.h"
#include "platform/scene_loader.h"
#include "platform/services.h"

namespace tidewell::platform {

Engine::Engine(Services& services, const HandlerRegistry& handlers, std::vector<std::filesystem::path> screens)
    : services_(services), handlers_(handlers), screens_(std::move(screens)) {
  if (screens_.empty()) throw std::invalid_argument("the engine needs at least one screen");
  LoadScreen(0);
}

Engine::~Engine() = default;

void Engine::QueueInput(std::function<void(Scene&)> event) { pendingInput_.push_back(std::move(event)); }

void Engine::LoadScreen(int index) {
  if (index < 0 || index >= static_cast<int>(screens_.size()))
    throw std::out_of_range("no screen with index " + std::to_string(index));
  // Built first, so a screen that fails to load leaves the current one running;
  // the old screen's destroy hooks still run before the new one wakes.
  auto loaded = LoadScene(screens_[index], services_, handlers_);
  scene_.reset();
  scene_ = std::move(loaded);
  screenIndex_ = index;
  // Only notes the index, as the request may come from code of the very scene that would be
  // destroyed. Set before Activate, so a wake hook can already ask for another screen; of several
  // requests the last one wins.
  scene_->SetSceneLoadRequest([this](int requested) { pendingScreen_ = requested; });
  scene_->Activate();
  changedSinceRendered_ = true;
  ranInLastFrame_ = true;
}

void Engine::RunFrame(double deltaTime) {
  Scene& scene = *scene_;
  // Read before the steps below empty all three sources.
  const bool hadInput = !pendingInput_.empty() || backKeyPending_ || !services_.mainThread.Empty();
  scene.BeginFrame(deltaTime);
  const std::uint64_t stepsBefore = scene.Routines().StepsRun();
  services_.mainThread.Drain();

  scene.SetInput(FrameInput{.backKeyDown = std::exchange(backKeyPending_, false)});
  // The list is swapped out first, so an event that queues more input does not disturb this loop;
  // the new input waits for the next frame.
  for (auto& event : std::exchange(pendingInput_, {})) event(scene);

  scene.RunUpdates();
  scene.Routines().RunFrameWaits();
  scene.RunDeferredDestroys();
  const bool ranBeforeRender = hadInput || scene.UpdatesLive() || scene.Routines().StepsRun() != stepsBefore;
  changedSinceRendered_ = changedSinceRendered_ || ranBeforeRender;
  if (render_) render_(scene);
  // Cleared only after the renderer has had the chance to read it.
  changedSinceRendered_ = false;
  const std::uint64_t stepsAtRender = scene.Routines().StepsRun();
  scene.Routines().RunEndOfFrameWaits();
  scene.RunDeferredDestroys();
  // What ran after the render step shows in the next frame.
  changedSinceRendered_ = scene.Routines().StepsRun() != stepsAtRender;
  ranInLastFrame_ = ranBeforeRender || changedSinceRendered_;

  // The request is emptied before loading, so one made while the new scene wakes is kept for the
  // next frame.
  if (pendingScreen_) LoadScreen(*std::exchange(pendingScreen_, std::nullopt));
}

std::optional<double> Engine::TimeUntilWork() const {
  const Scene& scene = *scene_;
  // A frame that ran something asks for another at once; the wait below counts only after a quiet
  // frame.
  if (ranInLastFrame_ || !pendingInput_.empty() || backKeyPending_ || pendingScreen_ ||
      !services_.mainThread.Empty() || scene.Pressed() || scene.UpdatesLive())
    return 0.0;
  const std::optional<double> due = scene.Routines().NextDue();
  if (!due) return std::nullopt;
  // Both times are on the scene's clock: a wait due at 12.5 with the clock at 12.0 gives 0.5, and
  // one already past gives 0.
  return std::max(0.0, *due - scene.Time().time);
}

void Engine::SetPaused(bool paused) {
  changedSinceRendered_ = true;
  ranInLastFrame_ = true;
  scene_->PointerCancel();
  scene_->SendApplicationPause(paused);
}

}  // namespace tidewell::platform

#include "platform/engine.h"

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
  scene_->SetSceneLoadRequest([this](int requested) { pendingScreen_ = requested; });
  scene_->Activate();
}

void Engine::RunFrame(double deltaTime) {
  Scene& scene = *scene_;
  scene.BeginFrame(deltaTime);
  services_.mainThread.Drain();

  scene.SetInput(FrameInput{.backKeyDown = std::exchange(backKeyPending_, false)});
  for (auto& event : std::exchange(pendingInput_, {})) event(scene);

  scene.RunUpdates();
  scene.Routines().RunFrameWaits();
  scene.RunDeferredDestroys();
  if (render_) render_(scene);
  scene.Routines().RunEndOfFrameWaits();
  scene.RunDeferredDestroys();

  if (pendingScreen_) LoadScreen(*std::exchange(pendingScreen_, std::nullopt));
}

void Engine::SetPaused(bool paused) {
  scene_->PointerCancel();
  scene_->SendApplicationPause(paused);
}

}  // namespace tidewell::platform

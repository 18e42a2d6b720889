// The frame loop shared by the desktop app and the headless runner. One frame:
//   main-thread queue -> input events -> updates -> timers and routine resumes
//   -> deferred destroys -> render -> end-of-frame waits -> deferred destroys
// and then, if asked for, the switch to another screen.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene.h"

namespace tidewell::platform {

class HandlerRegistry;
struct Services;

class Engine {
 public:
  // `screens` are the screen-data files by index; screen 0 is loaded at once.
  Engine(Services& services, const HandlerRegistry& handlers, std::vector<std::filesystem::path> screens);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& CurrentScene() { return *scene_; }
  int CurrentScreen() const { return screenIndex_; }

  // Input is queued and delivered at the next frame's input step.
  void QueueInput(std::function<void(Scene&)> event);
  void PressBackKey() { backKeyPending_ = true; }

  void RunFrame(double deltaTime);
  // The app goes to the background (true) or returns (false): a held pointer
  // is released first, then every active behaviour hears of it.
  void SetPaused(bool paused);

  // Draws the scene; called once per frame at the render step.
  void SetRenderer(std::function<void(Scene&)> render) { render_ = std::move(render); }
  // At the render step: whether anything ran since the last render step (input,
  // posted work, a timer, a routine, a live update, a new screen, a pause). A
  // frame in which nothing ran shows what the last one showed.
  bool ChangedSinceRendered() const { return changedSinceRendered_; }
  // Seconds of scene time until a frame has work to do: 0 while anything is
  // live (input waiting, a routine checking every frame, a held pointer, a
  // frame that has just changed something), none when only input can wake it.
  std::optional<double> TimeUntilWork() const;

 private:
  void LoadScreen(int index);

  Services& services_;
  const HandlerRegistry& handlers_;
  std::vector<std::filesystem::path> screens_;
  std::unique_ptr<Scene> scene_;
  int screenIndex_ = -1;
  std::optional<int> pendingScreen_;
  std::vector<std::function<void(Scene&)>> pendingInput_;
  bool backKeyPending_ = false;
  std::function<void(Scene&)> render_;
  bool changedSinceRendered_ = true;
  bool ranInLastFrame_ = true;
};

}  // namespace tidewell::platform

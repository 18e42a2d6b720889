// The app's window: the canvas scaled to fit (letterboxed, resizable, sharp on
// high-DPI screens), mouse and touch as pointer gestures, keyboard and input
// method text for input fields, Escape as the back key, F12 for a screenshot.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tidewell::platform {
class Engine;
class Scene;
}  // namespace tidewell::platform

namespace tidewell::platform::desktop {

class SdlDevice;

// What the window asks of the app; pointer and keyboard input go to the engine directly.
enum class WindowSignal {
  Pause,       // minimised or lost the focus
  Resume,      // restored or focused again
  Close,       // the user closed the window
  Screenshot,  // the screenshot key
  Redraw,      // the window needs drawing again (also while paused)
};

// SDL's video, which a window needs. Its start-up is most of the time to a
// first frame, and takes some milliseconds longer in a process that has ever
// started a thread: work meant to run beside it starts once it is up. Throws
// when there is no display.
class DesktopVideo {
 public:
  DesktopVideo();
  ~DesktopVideo();
  DesktopVideo(const DesktopVideo&) = delete;
  DesktopVideo& operator=(const DesktopVideo&) = delete;
};

class DesktopWindow {
 public:
  // Opens the window, which `device` stands for while it is open; `assetDir`
  // holds images/. Throws when SDL cannot.
  DesktopWindow(const DesktopVideo& video, const std::filesystem::path& assetDir, SdlDevice& device);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Which renderer draws, and why, as a line for the log.
  const std::string& RendererNote() const;

  // Waits up to `timeoutSeconds` for the first event, then takes every waiting
  // one: input is queued on `engine` for its next frame.
  std::vector<WindowSignal> ProcessEvents(Engine& engine, double timeoutSeconds);
  // Draws the scene and shows it.
  void Present(const Scene& scene);
  // Draws the scene and shows it when anything on screen has changed since
  // the last frame; false when nothing had.
  bool PresentChanges(const Scene& scene);
  // A field of `scene` is being edited: its caret blinks, so every frame is drawn.
  bool IsEditing(const Scene& scene) const;
  // Brings the window to the front, restoring it when minimised.
  void Raise();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tidewell::platform::desktop

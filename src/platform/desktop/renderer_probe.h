// Which of SDL's renderers the window draws with. The accelerated one is
// preferred where it runs on a graphics card; where it turns out to be a
// software rasteriser behind OpenGL (Mesa's llvmpipe on a machine without
// one), SDL's own software renderer draws the same frames faster and without
// the tens of megabytes the GL driver maps. What the accelerated renderer is
// can only be learnt by opening it, and a GL driver once loaded stays mapped,
// so a short-lived child process opens it and reports.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tidewell::platform::desktop {

// What the child found.
struct ProbedRenderer {
  enum class Outcome {
    NotAsked,  // no child could be started
    NoAnswer,  // the child ended or took too long without answering
    Answered,
  };
  Outcome outcome = Outcome::NotAsked;
  std::string driver;      // SDL's name of the accelerated renderer; empty when there is none
  std::string glRenderer;  // its GL_RENDERER, for the OpenGL renderers
};

// The child's answer as written: the driver's name and the GL renderer, a line each.
ProbedRenderer ParseProbeAnswer(std::string_view answer);

// GL_RENDERER names one of Mesa's software rasterisers.
bool IsSoftwareRasterizer(std::string_view glRenderer);

struct RendererChoice {
  bool software = false;
  std::string reason;  // why, for the log
};

// `askedDriver`: SDL_RENDER_DRIVER, empty when not set; an explicit choice is
// followed without asking a child (`probed` is then not looked at).
RendererChoice ChooseRenderer(std::string_view askedDriver, const ProbedRenderer& probed);

// The child process: started at construction, before SDL's video is opened in
// this process (the child needs a display connection of its own).
class RendererProbe {
 public:
  RendererProbe();
  ~RendererProbe();
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;

  // Waits for the child's answer, at most `timeout`; once.
  ProbedRenderer Answer(std::chrono::milliseconds timeout);

 private:
  int answer_ = -1;  // the pipe's end read here; -1 when no child was started
};

}  // namespace tidewell::platform::desktop

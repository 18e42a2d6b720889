/*
 * Tries SDL's accelerated renderer in a separate process and chooses a renderer from what that
 * process reports. The constructor forks a probe, which writes two lines to a pipe: the driver's
 * name and, for an OpenGL driver, the GL renderer's. Answer reads them until a deadline,
 * ParseProbeAnswer splits them and ChooseRenderer decides. A driver that crashes or hangs does so
 * in the probe, and this process just sees no answer.
 */
#include "platform/desktop/renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <utility>

namespace tidewell::platform::desktop {

namespace {

// Longer than any driver takes to open; a child that hangs in one ends then.
constexpr unsigned PROBE_LIFETIME_SECONDS = 30;
// More than an answer ever holds; the rest is not read.
constexpr std::size_t MOST_ANSWER_BYTES = 4096;
constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
// The first number after the three standard streams, so closing everything from 4 up leaves those
// and the pipe.
constexpr int ANSWER_FD = 3;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// With the renderer's context current.
std::string GlRenderer(std::string_view driver) {
  // Other drivers have no GL context to ask, so their second line stays empty.
  if (!driver.starts_with("opengl")) return {};
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take just part of the bytes, so the rest is offered again.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// In the grandchild: opens the accelerated renderer on a hidden window,
// writes what it is, and ends without tidying up (the parent's objects are
// not this process's to destroy).
[[noreturn]] void Probe(int answer) {
  ::alarm(PROBE_LIFETIME_SECONDS);
  // Only the answer's pipe is kept: the parent's files and locks are not the probe's.
  if (answer != ANSWER_FD) ::dup2(answer, ANSWER_FD);
  ::close_range(ANSWER_FD + 1, ~0U, 0);
  // Two empty lines stand until a renderer opens. They parse as an answer without a driver, unlike
  // a crash, which writes nothing.
  std::string reply = "\n\n";
  if (SDL_Init(SDL_INIT_VIDEO) == 0)
    if (SDL_Window* window =
            SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN))
      if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
          reply = std::string(info.name) + '\n' + GlRenderer(info.name) + '\n';
      }
  WriteAll(ANSWER_FD, reply);
  ::_exit(0);
}

}  // namespace

ProbedRenderer ParseProbeAnswer(std::string_view answer) {
  const std::size_t first = answer.find('\n');
  const std::size_t second = first == std::string_view::npos ? first : answer.find('\n', first + 1);
  // Without the second newline the reply was cut short and counts as none.
  if (second == std::string_view::npos) return {ProbedRenderer::Outcome::NoAnswer, "", ""};
  // For opengl and llvmpipe, each ended by a newline, first is 6 and second is 15, so the second
  // name is the 8 bytes from 7.
  return {.outcome = ProbedRenderer::Outcome::Answered,
          .driver = std::string(answer.substr(0, first)),
          .glRenderer = std::string(answer.substr(first + 1, second - first - 1))};
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  // The words are lower case and may stand anywhere in the name, which often carries version
  // details after them.
  const std::string name = Lowered(glRenderer);
  constexpr std::array<std::string_view, 4> SOFTWARE{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::ranges::any_of(SOFTWARE, [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

RendererChoice ChooseRenderer(std::string_view askedDriver, const ProbedRenderer& probed) {
  if (!askedDriver.empty())
    return {Lowered(askedDriver) == "software", "SDL_RENDER_DRIVER asks for " + std::string(askedDriver)};
  switch (probed.outcome) {
    // With no probe run, nothing speaks against the accelerated renderer, so it stays the choice.
    // A probe that started and then gave no answer does speak against it.
    case ProbedRenderer::Outcome::NotAsked:
      return {false, "no process could be started to try it first"};
    case ProbedRenderer::Outcome::NoAnswer:
      return {true, "the accelerated renderer gave no answer when tried"};
    case ProbedRenderer::Outcome::Answered:
      break;
  }
  if (probed.driver.empty()) return {true, "there is no accelerated renderer"};
  if (IsSoftwareRasterizer(probed.glRenderer))
    return {true, "the accelerated renderer is " + probed.glRenderer + ", a software rasteriser"};
  return {false, probed.glRenderer.empty() ? "it is the accelerated renderer" : "it draws on " + probed.glRenderer};
}

RendererProbe::RendererProbe() {
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    // The probe runs in a grandchild that no one waits for: this child ends at once, reaped below.
    ::close(ends[0]);
    // If this fork fails, the child still exits and its write end closes, so the reader meets the
    // end of the pipe instead of waiting out its timeout.
    if (::fork() == 0) Probe(ends[1]);
    ::_exit(0);
  }
  ::close(ends[1]);
  if (child < 0) {
    ::close(ends[0]);
    return;
  }
  // The wait is short, since the first child exits right after its own fork. A signal can
  // interrupt it, and it is then resumed.
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  answer_ = ends[0];
}

RendererProbe::~RendererProbe() {
  if (answer_ >= 0) ::close(answer_);
}

ProbedRenderer RendererProbe::Answer(std::chrono::milliseconds timeout) {
  if (answer_ < 0) return {};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string reply;
  std::array<char, 512> buffer{};
  // The reply may come in pieces, so reading goes on until both newlines are in. The size is
  // checked between reads of up to 512 bytes, so the reply can pass the bound by at most 511.
  while (std::ranges::count(reply, '\n') < 2 && reply.size() < MOST_ANSWER_BYTES) {
    // Worked out anew each time round, so interrupted calls and partial reads share one timeout.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd polled{answer_, POLLIN, 0};
    const int ready = ::poll(&polled, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t got = ::read(answer_, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    // Zero bytes mean that no write end is open any more: the probe has ended. This relies on the
    // constructor having closed this process's own copy.
    if (got <= 0) break;
    reply.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(std::exchange(answer_, -1));
  // By now answer_ is -1, so a second call returns a default result at once and the destructor has
  // nothing to close.
  return ParseProbeAnswer(reply);
}

}  // namespace tidewell::platform::desktop

#include "platform/desktop/renderer_probe.h"

#include <gtest/gtest.h>

namespace tidewell::platform::desktop {
namespace {

TEST(RendererProbeTest, TellsSoftwareRasterisersFromGraphicsCards) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},  // OpenGL over a software Vulkan
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      // Mesa's drivers for graphics cards name LLVM too: it compiles their shaders.
      {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
      {"virgl (Intel(R) UHD Graphics)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererProbeTest, ReadsTheChildsAnswer) {
  const ProbedRenderer gl = ParseProbeAnswer("opengl\nllvmpipe (LLVM 15.0.6, 256 bits)\n");
  EXPECT_EQ(gl.outcome, ProbedRenderer::Outcome::Answered);
  EXPECT_EQ(gl.driver, "opengl");
  EXPECT_EQ(gl.glRenderer, "llvmpipe (LLVM 15.0.6, 256 bits)");

  const ProbedRenderer none = ParseProbeAnswer("\n\n");
  EXPECT_EQ(none.outcome, ProbedRenderer::Outcome::Answered);
  EXPECT_EQ(none.driver, "");

  // A child that died on the way (in a driver, say) leaves a part or nothing.
  for (const char* cut : {"", "opengl", "opengl\nllvmpipe"})
    EXPECT_EQ(ParseProbeAnswer(cut).outcome, ProbedRenderer::Outcome::NoAnswer) << cut;
}

TEST(RendererProbeTest, PrefersTheAcceleratedRendererOnlyOnAGraphicsCard) {
  using Outcome = ProbedRenderer::Outcome;
  struct Case {
    const char* asked;
    ProbedRenderer probed;
    bool software;
  };
  const ProbedRenderer card{Outcome::Answered, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
  const ProbedRenderer llvmpipe{Outcome::Answered, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"};
  const Case cases[] = {
      {"", card, false},
      {"", llvmpipe, true},
      {"", {Outcome::Answered, "", ""}, true},             // no accelerated renderer at all
      {"", {Outcome::Answered, "direct3d11", ""}, false},  // not OpenGL: nothing tells it apart
      {"", {Outcome::NoAnswer, "", ""}, true},             // it crashed or hung the child
      {"", {Outcome::NotAsked, "", ""}, false},            // no child: as without the probe
      // What SDL_RENDER_DRIVER asks for is followed, whatever the probe would say.
      {"software", card, true},
      {"SOFTWARE", card, true},
      {"opengl", llvmpipe, false},
      {"opengles2", {Outcome::NotAsked, "", ""}, false},
  };
  for (const Case& c : cases) {
    const RendererChoice choice = ChooseRenderer(c.asked, c.probed);
    EXPECT_EQ(choice.software, c.software) << "asked '" << c.asked << "', probed " << c.probed.glRenderer;
    EXPECT_FALSE(choice.reason.empty());
  }
  EXPECT_NE(ChooseRenderer("", llvmpipe).reason.find("llvmpipe (LLVM 15.0.6, 256 bits)"), std::string::npos)
      << "the log names the rasteriser";
}

// Whatever this machine draws with (no display at all, even), the child answers.
TEST(RendererProbeTest, TheChildProcessAnswers) {
  RendererProbe probe;
  const ProbedRenderer probed = probe.Answer(std::chrono::seconds(20));
  EXPECT_EQ(probed.outcome, ProbedRenderer::Outcome::Answered);
  EXPECT_EQ(probe.Answer(std::chrono::seconds(1)).outcome, ProbedRenderer::Outcome::NotAsked) << "it answers once";
}

}  // namespace
}  // namespace tidewell::platform::desktop

/*
 * Journals what probes do while a screen runs in a real engine. The constructor points the static
 * journal pointer at the fixture's own vector and registers the handlers before Load builds an
 * engine that uses them.
 */
#include "support/scene_fixture.h"

#include <fstream>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace tidewell::testing {

std::vector<std::string>* Probe::journal = nullptr;

void Probe::Note(const std::string& what) const {
  if (journal) journal->push_back(Object().Name() + ":" + what);
}

void Probe::Clicked() {
  const platform::GameObject* selected = GetScene().Selected();
  Note("clicked from " + (selected ? selected->Name() : std::string("nothing")));
}

SceneFixture::SceneFixture() {
  Probe::journal = &journal;
  registry.RegisterBehaviour<Probe>("Probe");
  registry.Register("Probe.Clicked", &Probe::Clicked);
  registry.Register("Probe.Switched", &Probe::Switched);
  registry.Register("Probe.Counted", &Probe::Counted);
  registry.Register("Probe.Named", &Probe::Named);
  registry.Register("Probe.Failing", &Probe::Failing);
}

SceneFixture::~SceneFixture() {
  // Destroyed first, so a probe hook that runs during teardown still has a journal.
  engine.reset();
  Probe::journal = nullptr;
}

void SceneFixture::Load(std::string_view json) {
  const auto file = folder_.Path() / "screen.json";
  // The temporary stream closes when this statement ends, so the engine finds a complete file.
  std::ofstream(file) << json;
  engine = std::make_unique<platform::Engine>(services.services, registry, std::vector{file});
}

}  // namespace tidewell::testing

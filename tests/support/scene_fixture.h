// Runs small screens through the real engine, with a probe behaviour that
// writes every hook and handler call into a journal.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/handler_registry.h"
#include "support/temp_dir.h"
#include "support/test_services.h"

namespace tidewell::testing {

class Probe final : public platform::Cloneable<Probe, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Probe"; }
  static std::vector<std::string>* journal;

  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnPointerDown(const platform::PointerEvent&) override { Note("down"); }
  bool ReceivesPointerEvents() const override { return receivesPointer; }
  bool NeedsEveryFrame() const override { return live; }
  void RemapReferences(const platform::ObjectRemap& remap) override { linked = remap(linked); }

  void Clicked();
  void Switched(bool on) { Note(on ? "switched on" : "switched off"); }
  void Counted(int count) { Note("counted " + std::to_string(count)); }
  void Named(std::string name) { Note("named " + name); }
  void Failing() { throw std::runtime_error("handler broke"); }

  void Note(const std::string& what) const;

  int value = 0;
  bool receivesPointer = false;
  bool live = false;
  platform::GameObject* linked = nullptr;
};

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture();
  ~SceneFixture() override;

  // Loads `json` as the only screen and makes it live.
  void Load(std::string_view json);
  void Frame(double deltaTime = 1.0 / 60) { engine->RunFrame(deltaTime); }
  platform::Scene& Scene() { return engine->CurrentScene(); }
  platform::GameObject& Find(std::string_view path) { return Scene().Find(path); }
  // The journal since the last call.
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  TestServices services;
  platform::HandlerRegistry registry;
  std::vector<std::string> journal;
  std::unique_ptr<platform::Engine> engine;

 private:
  // Each test its own folder: tests run in parallel processes.
  TempDir folder_{"tidewell-scene"};
};

}  // namespace tidewell::testing

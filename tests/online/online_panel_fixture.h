// The real app with the online panels wired to the scriptable fakes.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "support/app_fixture.h"
#include "support/fake_online.h"

namespace tidewell::testing {

class OnlinePanelFixture : public AppFixture {
 protected:
  static constexpr std::string_view SETTLED =
      R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"openHabitTrackerStartupToggle":false)";

  // Starts the app with `members` (JSON members, may be empty) added to a settled saved game.
  void Start(std::string_view members = {}) {
    std::string stored(SETTLED);
    if (!members.empty()) stored += "," + std::string(members);
    onlineAuth = &auth;
    onlineDatabase = &database;
    Launch(stored + "}");
  }
  void Run(double seconds) {
    for (double passed = 0; passed < seconds; passed += 0.1) Frame(0.1);
  }
  void Tap(std::string_view path) { Object(path).Get<platform::Button>().Click(); }
  void Type(std::string_view path, std::string_view text) {
    Object(path).Get<platform::InputField>().SetText(std::string(text));
  }
  std::string TextOf(std::string_view path) { return Object(path).Get<platform::Text>().text; }
  std::string FieldText(std::string_view path) { return Object(path).Get<platform::InputField>().Text(); }
  bool Interactable(std::string_view path) { return Object(path).Get<platform::Button>().interactable; }
  bool Active(std::string_view path) { return Object(path).ActiveSelf(); }

  FakeAuth auth;
  FakeDatabase database;
};

}  // namespace tidewell::testing

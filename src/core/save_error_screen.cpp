/*
 * Shows why the saved game could not be loaded and ends the app from its button. Start reads the
 * problem once, so it must be set before the screen starts.
 */
#include "core/save_error_screen.h"

#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

std::optional<SaveProblem> SaveErrorScreen::problem;

void SaveErrorScreen::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<SaveErrorScreen>("SaveErrorScreen");
  registry.Register("SaveErrorScreen.Quit", &SaveErrorScreen::Quit);
}

void SaveErrorScreen::Start() {
  platform::GameObject& screen = GetScene().Find("Canvas/SaveError");
  // Without a recorded problem the screen still has text: the reason "unknown" and the data
  // folder.
  const SaveProblem shown = problem.value_or(SaveProblem{"unknown", GetServices().dataDir});
  screen.Find("Reason").Get<platform::Text>().text = "Reason: " + shown.reason;
  screen.Find("Path").Get<platform::Text>().text = shown.file.string();
  screen.Find("Advice").Get<platform::Text>().text = std::string(ADVICE);
}

void SaveErrorScreen::Quit() { GetServices().device.Quit(); }

}  // namespace tidewell

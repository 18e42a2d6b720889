/*
 * Shows a blocking SDL error box without a parent window and turns its zero-for-success into true.
 */
#include "platform/desktop/error_dialog.h"

#include <SDL.h>

namespace tidewell::platform::desktop {

bool ShowErrorDialog(const std::string& title, const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace tidewell::platform::desktop

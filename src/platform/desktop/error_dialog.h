// A desktop dialog for a failure the app's window cannot show: one that comes
// before the window exists, or that ends the window.
#pragma once

#include <string>

namespace tidewell::platform::desktop {

// Shows `message` with an OK button and waits for it; false when the desktop
// could not show a dialog (no display), so the caller still has standard error.
bool ShowErrorDialog(const std::string& title, const std::string& message);

}  // namespace tidewell::platform::desktop

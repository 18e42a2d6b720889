#pragma once

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

// Every behaviour type and handler the screen data may name.
void RegisterGameHandlers(platform::HandlerRegistry& registry);
// Resets the shared state of every game class, so that a run starts clean.
void ResetGameStatics();

}  // namespace tidewell

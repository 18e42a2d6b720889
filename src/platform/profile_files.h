// The names of the files in a profile folder.
#pragma once

namespace tidewell::platform {

inline constexpr const char* PROFILE_DATABASE = "preferences.sqlite";  // preferences and the reminder schedule
inline constexpr const char* PROFILE_LOG = "log.txt";
inline constexpr const char* PROFILE_ANALYTICS = "analytics.log";
inline constexpr const char* APP_LOCK = "app.lock";  // held by the one running app of the profile
inline constexpr const char* REMINDER_AGENT_LOCK = "reminder-agent.lock";
// Beside the profiles: the embedded online backend shared by them.
inline constexpr const char* MACHINE_BACKEND = "backend.sqlite";

}  // namespace tidewell::platform

// The reminder agent's program: `tidewell-reminder-agent --data-dir DIR`
// shows the profile's reminders while the app is closed (see reminder_agent.h).
// It stays small: no screens, no game, no SDL.
#include <iostream>
#include <string_view>

#include "app/reminder_agent.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--data-dir") {
    std::cerr << "usage: tidewell-reminder-agent --data-dir DIR\n";
    return 2;
  }
  return tidewell::RunReminderAgent(argv[2]);
}

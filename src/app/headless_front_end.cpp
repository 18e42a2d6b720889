#include "app/headless_front_end.h"

namespace tidewell {

void RecordingAudio::Play(std::string_view source, std::string_view /*clip*/, bool loop) {
  recent_.emplace_back(source);
  played_.emplace(source);
  if (loop)
    playing_.emplace(source);
  else
    playing_.erase(std::string(source));
}

}  // namespace tidewell

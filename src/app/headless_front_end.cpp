#include "app/headless_front_end.h"

#include <stdexcept>

namespace tidewell {

void RecordingAudio::Play(std::string_view source, std::string_view /*clip*/, bool loop) {
  recent_.emplace_back(source);
  played_.emplace(source);
  if (loop)
    playing_.emplace(source);
  else
    playing_.erase(std::string(source));
}

// Refuses what the browser opener would refuse, so a bad link fails here too.
void RecordingLinks::Open(std::string_view url) {
  if (!platform::IsWebLink(url)) throw std::runtime_error("not a web link: " + std::string(url));
  recent_.emplace_back(url);
}

}  // namespace tidewell

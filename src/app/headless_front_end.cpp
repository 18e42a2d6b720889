/*
 * Keeps what the app plays and opens, and ends ad loads by the given clock: Load only queues a
 * request, and its callback runs in a later Advance.
 */
#include "app/headless_front_end.h"

#include "platform/clock.h"

namespace tidewell {

void RecordingAudio::Play(std::string_view source, std::string_view /*clip*/, bool loop) {
  recent_.emplace_back(source);
  played_.emplace(source);
  if (loop)
    playing_.emplace(source);
  else
    playing_.erase(std::string(source));
}

bool RecordingLinks::Open(std::string_view target) {
  if (!platform::IsOpenableTarget(target)) return false;
  opened_.emplace_back(target);
  return true;
}

void ScriptedAdLoader::Load(std::string_view, std::function<void(std::string error)> done) {
  // Taking the outcome puts LOADED back, so it holds for one request.
  const Outcome outcome = std::exchange(next_, Outcome::LOADED);
  const double seconds = outcome == Outcome::SLOW ? SLOW_SECONDS : LOAD_SECONDS;
  pending_.push_back({clock_.Now().AddSeconds(seconds), outcome == Outcome::FAILED, std::move(done)});
}

void ScriptedAdLoader::Advance() {
  const platform::DateTime now = clock_.Now();
  // Due loads leave `pending_` before their callbacks run, as a callback may call Load and grow
  // that list.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& load) {
    if (load.due > now) return false;
    due.push_back(std::move(load));
    return true;
  });
  for (Pending& load : due) load.done(load.fails ? "no ad to show (scripted)" : "");
}

void ScriptedAdLoader::Reset() {
  next_ = Outcome::LOADED;
  // The dropped loads' callbacks are never called.
  pending_.clear();
}

}  // namespace tidewell

// Converts date texts written by older versions of the app into the day keys
// and tick stamps of today's record.
#pragma once

#include "core/state.h"
#include "platform/culture.h"
#include "platform/log.h"

namespace tidewell {

// Runs once right after the load, before anything reads the record; does not
// save. Old texts are parsed in the device's culture (with "a.m."/"p.m." read
// as "AM"/"PM"). A text that cannot be converted is logged and left as it
// was, so a later start tries it again; every other text is still converted.
void RunTechDebt(State& state, const platform::Culture& culture, platform::Log& log);

}  // namespace tidewell

// Any text either is rejected with JsonError (not a JSON object) or reads,
// with the values that do not fit left at their defaults, as a record whose
// written form reads back without a single fault as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/state.h"
#include "platform/json_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tidewell::State;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  State record;
  try {
    record = tidewell::platform::ReadJson<State>(text, [](std::string_view, std::string_view) {});
  } catch (const tidewell::platform::JsonError&) {
    return 0;
  }
  const std::string written = tidewell::platform::WriteJson(record);
  const State readBack = tidewell::platform::ReadJson<State>(written);  // throws, and so aborts, on a fault
  if (readBack != record || tidewell::platform::WriteJson(readBack) != written) {
    std::fprintf(stderr, "round trip changed the record:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}

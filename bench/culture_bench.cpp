// The culture's general date parser: building it (once per culture) and
// reading an old date text, in the best case and in the worst one (a text
// that no form reads tries every parser).
#include <benchmark/benchmark.h>

#include "platform/icu_culture.h"

namespace tidewell {
namespace {

void BM_BuildCulture(benchmark::State& bench) {
  for (auto _ : bench) {
    const platform::IcuCulture culture("ko-KR");
    benchmark::DoNotOptimize(culture.ParseDateTime("2026-12-26"));  // the parsers are built at the first parse
  }
}
BENCHMARK(BM_BuildCulture)->Unit(benchmark::kMillisecond);

void BM_ParseOldText(benchmark::State& bench) {
  const platform::IcuCulture culture("ko-KR");
  const char* text = bench.range(0) == 0 ? "2026. 12. 26. 오전 9:15:30" : "someday";
  for (auto _ : bench) benchmark::DoNotOptimize(culture.ParseDateTime(text));
  bench.SetLabel(text);
}
BENCHMARK(BM_ParseOldText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tidewell

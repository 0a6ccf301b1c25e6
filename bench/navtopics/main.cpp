// The navigation types' serializers and JSON encoding against Cyclone DDS's
// serializer, memcpy and RapidJSON alone, with the ratios at the end.
#include "comparisons.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  Comparisons comparisons;
  register_xcdr_benchmarks(comparisons);
  register_json_benchmarks(comparisons);
  // Colours only on a terminal, as the library's own report does.
  RatioReporter reporter(
      comparisons, isatty(STDOUT_FILENO) ? RatioReporter::OO_Defaults : RatioReporter::OO_None);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

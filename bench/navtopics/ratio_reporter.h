#ifndef NAVTOPICS_BENCH_RATIO_REPORTER_H
#define NAVTOPICS_BENCH_RATIO_REPORTER_H

#include "comparisons.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, followed by a table of the comparisons: each
// benchmark's time (the median when repeated) against its reference's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(Comparisons comparisons, OutputOptions options)
      : ConsoleReporter(options), comparisons_(std::move(comparisons)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  Comparisons comparisons_;
  std::map<std::string, double> times_;
};

#endif

/*
 * Collects one time per benchmark name while the runs are reported, then divides them pair by pair
 * once all have finished.
 */
#include "ratio_reporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Unrepeated runs count directly; of repeated ones only the median does, stored under the same
    // name.
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (!run.error_occurred && (single || median)) {
      times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
}

void RatioReporter::Finalize() {
  std::FILE* out = stdout;
  std::fflush(out);
  std::fprintf(out, "\n%-40s %-40s %10s %10s %7s %6s\n", "measured", "reference", "time",
               "reference", "ratio", "goal");
  for (const Comparison& c : comparisons_) {
    const auto measured = times_.find(c.measured);
    const auto reference = times_.find(c.reference);
    // A benchmark that was filtered out or failed has no time, so its row is dropped.
    if (measured == times_.end() || reference == times_.end()) {
      continue;
    }
    const double ratio = measured->second / reference->second;
    std::fprintf(out, "%-40s %-40s %10.2f %10.2f %7.3f %6.2f%s\n", c.measured.c_str(),
                 c.reference.c_str(), measured->second, reference->second, ratio, c.goal,
                 ratio <= c.goal ? "" : "  missed");
  }
}

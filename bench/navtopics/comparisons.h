#ifndef NAVTOPICS_BENCH_COMPARISONS_H
#define NAVTOPICS_BENCH_COMPARISONS_H

#include <string>
#include <vector>

// One line of the table printed after the runs: the time of one benchmark
// divided by the time of its reference, beside the goal that ratio has.
struct Comparison {
  std::string measured;
  std::string reference;
  double goal;
};

using Comparisons = std::vector<Comparison>;

// Each registers its benchmarks and adds the comparisons they serve.
void register_xcdr_benchmarks(Comparisons& comparisons);
void register_json_benchmarks(Comparisons& comparisons);

#endif

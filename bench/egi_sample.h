// The Position_EGI the benchmarks measure with: a plausible flight state,
// every member set.
#ifndef BENCH_EGI_SAMPLE_H
#define BENCH_EGI_SAMPLE_H

#include "FaceMessageC.h"

inline Messenger::Position_EGI egi_sample() {
  Messenger::Position_EGI s{};
  s.pos = {45.4642035, 9.189982, 1200};
  s.att = {-3, 12, 270, 271.5f};
  s.speed = 231.25;
  s.speed_NED = {120.5, -197.75, 1.5};
  s.acc_NED = {0.25, -0.125, 9.80665};
  s.timestamp = 1767171600123456789;
  return s;
}

#endif

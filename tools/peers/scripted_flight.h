// A scripted flight for the data-fusion peer: an aircraft starting within
// the display's first map square (reference point 45.0 N, 7.6 E) and flying
// a slow climbing turn, reported in turn as EGI, GPS and
// fused records, with a no-solution record now and then.
#ifndef SCRIPTED_FLIGHT_H
#define SCRIPTED_FLIGHT_H

#include <cstdint>

#include "DF_utils.h"

namespace peers {

class ScriptedFlight {
 public:
  static constexpr double kStartLat = 44.95;
  static constexpr double kStartLon = 7.75;

  // step_seconds: flight time between two records.
  explicit ScriptedFlight(double step_seconds);

  // The next record of the flight; every record carries all three blocks,
  // filled from the same moment, and its type says which one it reports.
  FACE::DF2navpanel_message_s next();

 private:
  double step_seconds_;
  double time_ = 0.0;
  double lat_ = kStartLat;
  double lon_ = kStartLon;
  std::uint64_t count_ = 0;
};

}  // namespace peers

#endif

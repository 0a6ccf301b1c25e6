// A scripted flight for the data-fusion peer: an aircraft leaving the map's
// reference point in a slow climbing turn, reported in turn as EGI, GPS and
// fused records, with a no-solution record now and then.
#ifndef SCRIPTED_FLIGHT_H
#define SCRIPTED_FLIGHT_H

#include <cstdint>

#include "DF_utils.h"

namespace peers {

class ScriptedFlight {
 public:
  // step_seconds: flight time between two records.
  explicit ScriptedFlight(double step_seconds);

  // The next record of the flight; every record carries all three blocks,
  // filled from the same moment, and its type says which one it reports.
  FACE::DF2navpanel_message_s next();

 private:
  double step_seconds_;
  double time_ = 0.0;
  double lat_ = 45.0;
  double lon_ = 7.6;
  std::uint64_t count_ = 0;
};

}  // namespace peers

#endif

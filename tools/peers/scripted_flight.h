// A scripted flight for the data-fusion peer: an aircraft flying a level
// circle inside the display's first map square (reference point 45.0 N,
// 7.6 E, which shows 7.6 to 7.8 E and about 44.8 to 45.2 N), so that it stays
// on the map however long the peer runs. It is reported in turn as EGI, GPS
// and fused records, with a no-solution record now and then.
#ifndef SCRIPTED_FLIGHT_H
#define SCRIPTED_FLIGHT_H

#include <cstdint>

#include "DF_utils.h"

namespace peers {

class ScriptedFlight {
 public:
  static constexpr double kCentreLat = 45.0;
  static constexpr double kCentreLon = 7.7;
  static constexpr double kRadius = 5000.0;      // metres
  static constexpr double kGroundSpeed = 120.0;  // m/s
  // The circle is flown clockwise from its southernmost point.
  static constexpr double kLapSeconds = 2 * 3.141592653589793 * kRadius / kGroundSpeed;

  // step_seconds: flight time between two records.
  explicit ScriptedFlight(double step_seconds);

  // The next record of the flight; every record carries all three blocks,
  // filled from the same moment, and its type says which one it reports.
  FACE::DF2navpanel_message_s next();

 private:
  double step_seconds_;
  double time_ = 0.0;
  std::uint64_t count_ = 0;
};

}  // namespace peers

#endif

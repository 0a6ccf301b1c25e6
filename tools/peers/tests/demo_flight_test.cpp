// The manoeuvre the headless demo flies in sensorbench (scripts/demo), on the
// simulator's own flight model: the aircraft must stay where the display's
// first map square draws it, however long the demo runs.
//
// The model turns by speed / 500000 rad per step plus at most 2.6e-5 rad
// from a full bank, so at any speed that moves the aircraft visibly its
// circle is some 25 km across, wider than the 0.2 degrees of longitude
// (15.7 km) the map shows. The demo therefore flies slowly: throttle 5 %
// with full right bank, then the throttle back to 0, and the aircraft coasts
// round to a halt inside the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "flight_model.h"

namespace {

constexpr double kStepsPerSecond = 1 / FlightModel::STEP_SECONDS;

double decimal(const Coordinate_s& c) {
  return c.deg + c.min / 60.0 + c.sec / 3600.0;
}

struct Extent {
  double west = 180, east = -180, south = 90, north = -90;
  void take(double lat, double lon) {
    west = std::min(west, lon);
    east = std::max(east, lon);
    south = std::min(south, lat);
    north = std::max(north, lat);
  }
};

// Flies the demo's commands: throttle 5 and roll 30 for `throttle_seconds`,
// then throttle 0, for `total_seconds` in all.
Extent fly_demo(double throttle_seconds, double total_seconds) {
  FlightModel model(0.0);
  FlightCommands commands;
  commands.throttle = 5;
  commands.roll = 30;
  model.setCommands(commands);
  Extent extent;
  const long steps = static_cast<long>(total_seconds * kStepsPerSecond);
  const long throttle_steps = static_cast<long>(throttle_seconds * kStepsPerSecond);
  for (long i = 0; i < steps; ++i) {
    if (i == throttle_steps) {
      commands.throttle = 0;
      model.setCommands(commands);
    }
    model.step();
    extent.take(decimal(model.get_lat()), decimal(model.get_lon()));
  }
  return extent;
}

// The demo lets go of the throttle after 12 s, or at its end when it is
// shorter; 20 s covers a late release. Two hours of flight each.
TEST(DemoFlight, StaysOnTheFirstMapSquareHoweverLongItRuns) {
  for (double throttle_seconds : {4.0, 12.0, 20.0}) {
    SCOPED_TRACE(throttle_seconds);
    const Extent e = fly_demo(throttle_seconds, 2 * 3600);
    // Reference point 45.0 N 7.6 E: drawn from 7.6 to 7.8 E (with room for
    // the GPS fix, 1/1800 degree further east) and well within 44.8 to 45.2 N.
    EXPECT_GT(e.west, 7.6);
    EXPECT_LT(e.east, 7.79);
    EXPECT_GT(e.south, 44.9);
    EXPECT_LT(e.north, 45.1);
  }
}

TEST(DemoFlight, MovesAndTurnsWithinTheDefaultRun) {
  const Extent e = fly_demo(12.0, 18.0);
  EXPECT_GT(e.east - e.west, 0.004);  // some 300 m: a few pixels of the map
  EXPECT_GT(e.north - e.south, 0.0);  // the bank turns it south
}

}  // namespace

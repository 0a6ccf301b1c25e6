/*
 * Drives the flight model one 15 ms tick at a time and checks its laws for speed, attitude,
 * heading, altitude and position, and the sensor feed built from them. A test sets commands or a
 * start position, steps the model through runUntil or fly, then reads the getters or sensorFeed().
 * Commands stay in force across ticks, so they are set once and flown with. Outside the noise test
 * the models have amplitude 0, which lets feed values be compared without a random part. Some
 * expected values repeat the model's arithmetic in the same order, because EXPECT_EQ on floating
 * point allows no rounding difference.
 */
#include "flight_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// 45° 4' 45'' in decimal degrees: 45 + 4/60 + 45/3600. The longitude is 7° 40' 34'' in the same
// way.
constexpr double START_LAT = 45.07916666666667;
constexpr double START_LON = 7.676111111111111;
// Degrees added to both GPS coordinates while the aircraft moves: 1/1800 degree is 2 arc seconds.
constexpr double GPS_OFFSET = 1.0 / 1800;

FlightModel quietModel() {
  return FlightModel(0.0);
}

// Runs the model for ticks steps (at most), stopping early when done says so.
template <typename Done>
int runUntil(FlightModel& model, int ticks, Done done) {
  // The result is the number of steps taken. Stopping on the last permitted step and not stopping
  // at all both give ticks, so callers assert a result below ticks to prove that the condition was
  // met.
  for (int i = 0; i < ticks; ++i) {
    model.step();
    if (done(model)) return i + 1;
  }
  return ticks;
}

void fly(FlightModel& model, int ticks) {
  runUntil(model, ticks, [](const FlightModel&) { return false; });
}

FlightCommands throttle(std::int16_t percent) {
  FlightCommands c;
  c.throttle = percent;
  return c;
}

TEST(Sign, ClassifiesValues) {
  EXPECT_EQ(sign(2.5), 1);
  EXPECT_EQ(sign(-0.1), -1);
  EXPECT_EQ(sign(0.0), 0);
  EXPECT_EQ(sign(-0.0), 0);
  // NaN is neither greater nor less than zero, so it has to fall through to 0.
  EXPECT_EQ(sign(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(FlightModel, FirstTickStandsAtTheStartPosition) {
  FlightModel model = quietModel();
  model.step();
  EXPECT_EQ(model.get_speed(), 0.0);
  EXPECT_EQ(model.get_alt_ft(), 0);
  EXPECT_EQ(model.get_heading(), 1.5707964f);

  const SensorFeed feed = model.sensorFeed();
  // Standing, the feed carries no GPS offset: with it, the longitude seconds below would read
  // about 36 instead of 34.
  EXPECT_FALSE(feed.moving);
  EXPECT_DOUBLE_EQ(feed.true_lat, START_LAT);
  EXPECT_DOUBLE_EQ(feed.true_lon, START_LON);
  EXPECT_EQ(feed.true_alt_ft, 0.0f);
  // The round trip through decimal degrees leaves the longitude just short
  // of 34 seconds, so a truncating display shows 33.
  EXPECT_EQ(feed.gps_lon.deg, 7);
  EXPECT_EQ(feed.gps_lon.min, 40);
  EXPECT_LT(feed.gps_lon.sec, 34.0);
  EXPECT_NEAR(feed.gps_lon.sec, 34.0, 1e-9);
  EXPECT_EQ(feed.gps_lat.deg, 45);
  EXPECT_EQ(feed.gps_lat.min, 4);
  EXPECT_NEAR(feed.gps_lat.sec, 45.0, 1e-9);
  EXPECT_EQ(feed.gps_alt_ft, 0);
  EXPECT_EQ(feed.heading, 1.5707964f);
}

TEST(FlightModel, StandingPositionDoesNotDrift) {
  FlightModel model = quietModel();
  // 10000 ticks are 150 s of standing. A tiny conversion error repeated on each tick would add up
  // beyond the 1e-12 tolerance.
  fly(model, 10000);
  const SensorFeed feed = model.sensorFeed();
  EXPECT_NEAR(feed.true_lat, START_LAT, 1e-12);
  EXPECT_NEAR(feed.true_lon, START_LON, 1e-12);
}

TEST(FlightModel, ThrottleLaw) {
  FlightModel model = quietModel();
  model.setCommands(throttle(100));
  model.step();
  // From rest there is no drag yet, so the first tick shows the bare thrust gain at full throttle,
  // 0.2943. Divided by the drag factor 0.00012 it gives the equilibrium of 2452.5 named below.
  EXPECT_NEAR(model.get_speed(), 0.2943, 1e-12);

  // Full throttle tends toward 2452.5 and is held at the limit of 1000.
  double previous = model.get_speed();
  // The lambda also checks each tick on the way up: the speed must not fall or pass 1000. Equality
  // with 1000.0 works as the stop condition because the limit assigns that exact value.
  const int ticks = runUntil(model, 20000, [&](const FlightModel& m) {
    EXPECT_GE(m.get_speed(), previous);
    EXPECT_LE(m.get_speed(), 1000.0);
    previous = m.get_speed();
    return m.get_speed() == 1000.0;
  });
  ASSERT_LT(ticks, 20000);
  model.step();
  EXPECT_EQ(model.get_speed(), 1000.0);

  // Idle: the speed decays by (1 - 0.00012) per tick.
  model.setCommands(throttle(0));
  model.step();
  EXPECT_NEAR(model.get_speed(), 1000.0 * (1 - 0.00012), 1e-9);
}

TEST(FlightModel, LowThrottleApproachesItsEquilibrium) {
  FlightModel model = quietModel();
  model.setCommands(throttle(5));
  fly(model, 200000);
  // Gain and drag balance here: 0.2943 * 5/100 = 0.014715 per tick, and 0.014715 / 0.00012 =
  // 122.625. The gap shrinks by (1 - 0.00012) per tick, so after 200000 ticks about e^-24 of it is
  // left, far below the tolerance.
  EXPECT_NEAR(model.get_speed(), 122.625, 1e-6);
}

TEST(FlightModel, SpeedNeverGoesBelowZero) {
  FlightModel model = quietModel();
  model.setCommands(throttle(100));
  fly(model, 100);
  model.setCommands(throttle(-100));  // no field gives this; the law still holds
  // 100 ticks of full thrust reach a speed of about 29; 200 ticks of the reverse would carry it
  // well below zero without the lower limit.
  fly(model, 200);
  EXPECT_EQ(model.get_speed(), 0.0);
  EXPECT_FALSE(model.moving());
}

TEST(FlightModel, CommandsWaitForTheAircraftToMove) {
  FlightModel model = quietModel();
  FlightCommands c;
  c.pitch = 10;
  c.roll = -20;
  c.pedal = 30;
  model.setCommands(c);
  fly(model, 50);
  EXPECT_EQ(model.get_pitch(), 0);
  EXPECT_EQ(model.get_roll(), 0);
  EXPECT_EQ(model.get_yaw_acc(), 0.0);
  EXPECT_EQ(model.get_heading(), 1.5707964f);

  c.throttle = 100;
  model.setCommands(c);
  // One tick is enough: the same step that sets the aircraft moving also applies pitch, roll and
  // pedal.
  model.step();
  EXPECT_EQ(model.get_pitch(), 10);
  EXPECT_EQ(model.get_roll(), -20);
  EXPECT_GT(model.get_yaw_acc(), 0.0);
  EXPECT_LT(model.get_heading(), 1.5707964f);  // rolled left
}

TEST(FlightModel, YawAccumulatorStopsAtItsLimits) {
  for (std::int16_t pedal : {30, -30}) {
    SCOPED_TRACE(pedal);
    FlightModel model = quietModel();
    FlightCommands c = throttle(100);
    c.pedal = pedal;
    model.setCommands(c);
    fly(model, 100);
    // Partway: yaw is the truncation of the accumulator toward zero.
    EXPECT_EQ(model.get_yaw(), static_cast<std::int16_t>(std::trunc(model.get_yaw_acc())));
    EXPECT_GT(std::fabs(model.get_yaw_acc()), 1.0);
    // Staying below 45 after 100 ticks ensures that the truncation above was checked on a value
    // still growing, not on the limit.
    EXPECT_LT(std::fabs(model.get_yaw_acc()), 45.0);
    fly(model, 5000);
    EXPECT_EQ(model.get_yaw_acc(), 45.0 * sign(pedal));
    EXPECT_EQ(model.get_yaw(), 45 * sign(pedal));
  }
}

// Flies with full throttle and the given roll until the heading wraps; checks
// that it stays within [0, 2 pi] and that the wrap moves it by exactly the
// float32 constant 6.2831855.
void expectHeadingWrap(std::int16_t roll) {
  FlightModel model = quietModel();
  FlightCommands c = throttle(100);
  c.roll = roll;
  model.setCommands(c);
  bool wrapped = false;
  for (int i = 0; i < 100000 && !wrapped; ++i) {
    const float before = model.get_heading();
    model.step();
    const float after = model.get_heading();
    ASSERT_GE(after, 0.0f);
    ASSERT_LE(after, 6.2831855f);
    // An ordinary tick turns by little more than 0.002 rad even at the speed limit, so a jump of
    // more than 3 can only be the wrap.
    if (std::fabs(after - before) > 3) {
      wrapped = true;
      // The turn uses the speed after the step. At speed 1000 and roll 30 it is 1000/500000 +
      // deg2rad(0.0015), about 0.002026 rad. The sum is formed in double and rounded to float
      // once, and the wrap is a second float addition; another order could change the last bit and
      // fail the exact comparison.
      const double turn =
          (model.get_speed() / 500000) * sign(roll) + static_cast<float>(deg2rad(roll / 20000.0));
      const float unwrapped = static_cast<float>(static_cast<double>(before) + turn);
      const float expected = roll > 0 ? unwrapped + -6.2831855f : 6.2831855f + unwrapped;
      EXPECT_EQ(after, expected);
    }
  }
  EXPECT_TRUE(wrapped);
}

TEST(FlightModel, HeadingWrapsAcrossTwoPi) {
  expectHeadingWrap(30);
}
TEST(FlightModel, HeadingWrapsBelowZero) {
  expectHeadingWrap(-30);
}

TEST(FlightModel, NoseDownOnTheGroundStaysOnTheGround) {
  FlightModel model = quietModel();
  FlightCommands c = throttle(100);
  c.pitch = -10;
  model.setCommands(c);
  fly(model, 300);
  ASSERT_TRUE(model.moving());
  EXPECT_EQ(model.get_alt_state(), 0.0);
  EXPECT_EQ(model.get_alt_ft(), 0);
  EXPECT_EQ(model.get_speed_NED().z, 0.0);
  EXPECT_EQ(model.sensorFeed().egi_kinematics.speed_NED.z, 0.0);
}

TEST(FlightModel, ClimbStopsAtTheCeiling) {
  FlightModel model = quietModel();
  StartPosition high;
  // The form takes feet while get_alt_state() is in metres: 30000 ft start the climb at about 9144
  // m, below the ceiling of 30000 m. At the ceiling the display reads 30000 * 3.28084 = 98425 ft.
  high.alt_ft = 30000;
  model.setStartPosition(high);
  FlightCommands c = throttle(100);
  c.pitch = 30;
  model.setCommands(c);
  const int ticks = runUntil(model, 50000, [](const FlightModel& m) {
    EXPECT_LE(m.get_alt_state(), 30000.0);
    return m.get_alt_state() == 30000.0;
  });
  ASSERT_LT(ticks, 50000);
  fly(model, 10);
  EXPECT_EQ(model.get_alt_state(), 30000.0);
  EXPECT_EQ(model.get_alt_ft(), 98425);
  EXPECT_GT(model.get_speed_NED().z, 0.0);  // the climb rate is still reported
}

TEST(FlightModel, MovingFeedOffsetsTheGpsAndLetsTheEgiDeadReckon) {
  FlightModel model = quietModel();
  model.setCommands(throttle(100));
  fly(model, 3500);  // speed about 840: the GPS altitude gains 3 feet
  const SensorFeed feed = model.sensorFeed();
  ASSERT_TRUE(feed.moving);
  const Coordinate_s lat = model.get_lat();
  const Coordinate_s lon = model.get_lon();
  EXPECT_NEAR(dmsToDec_r(feed.gps_lat) - dmsToDec_r(lat), GPS_OFFSET, 1e-9);
  EXPECT_NEAR(dmsToDec_r(feed.gps_lon) - dmsToDec_r(lon), GPS_OFFSET, 1e-9);
  EXPECT_EQ(feed.gps_alt_ft, model.get_alt_ft() + static_cast<int>(model.get_speed() / 250));
  EXPECT_EQ(feed.gps_alt_ft, 3);
  EXPECT_EQ(feed.gps_speed, model.get_speed());
  EXPECT_EQ(feed.egi_kinematics.speed_NED.x, model.get_speed_NED().x);
  EXPECT_EQ(feed.egi_kinematics.speed_NED.y, model.get_speed_NED().y);
  EXPECT_EQ(feed.egi_kinematics.speed, model.get_speed());
  // The feed passes zero accelerations although the aircraft is still speeding up; the model's own
  // values come from get_acc_NED().
  for (double a : feed.egi_kinematics.acc_NED) EXPECT_EQ(a, 0.0);
  // Heading east: the aircraft has moved east and not north.
  EXPECT_GT(dmsToDec_r(lon), START_LON + 0.01);
  EXPECT_NEAR(dmsToDec_r(lat), START_LAT, 1e-6);
}

TEST(FlightModel, AccelerationIsTheVelocityChangePerSecond) {
  FlightModel model = quietModel();
  model.setCommands(throttle(100));
  fly(model, 10);
  const speed_s before = model.get_speed_NED();
  model.step();
  const speed_s after = model.get_speed_NED();
  // Index 0 is north and index 1 is east, matching x and y of the velocity; 0.015 is the tick in
  // seconds.
  EXPECT_DOUBLE_EQ(model.get_acc_NED()[0], (after.x - before.x) / 0.015);
  EXPECT_DOUBLE_EQ(model.get_acc_NED()[1], (after.y - before.y) / 0.015);
  EXPECT_GT(model.get_acc_NED()[1], 0.0);  // speeding up eastward
}

// Turns with the given roll until the heading is within 0.01 rad of target,
// then flies straight.
void turnTo(FlightModel& model, float target, std::int16_t roll) {
  FlightCommands c = throttle(100);
  c.roll = roll;
  model.setCommands(c);
  // The window around target is 0.02 rad wide and a tick turns by about 0.002 at most, so the
  // heading cannot jump over it. Throttle stays at 100 afterwards, so the aircraft leaves the turn
  // at speed.
  runUntil(model, 100000,
           [&](const FlightModel& m) { return std::fabs(m.get_heading() - target) < 0.01f; });
  c.roll = 0;
  model.setCommands(c);
}

TEST(FlightModel, CrossesTheEquatorSouthward) {
  FlightModel model = quietModel();
  // The turn comes before the position is set because it takes many ticks and moves the aircraft.
  // Setting the position keeps heading and speed, so the crossing starts at once.
  turnTo(model, 3.1415927f, 30);  // south
  StartPosition near_equator;
  near_equator.lat_deg = 0;
  near_equator.lat_min = 0;
  near_equator.lat_sec = 30;
  model.setStartPosition(near_equator);
  double previous = dmsToDec_r(model.get_lat());
  for (int i = 0; i < 200; ++i) {
    model.step();
    const double now = dmsToDec_r(model.get_lat());
    ASSERT_LT(now, previous) << "tick " << i;
    previous = now;
  }
  EXPECT_LT(previous, -0.01);
  const Coordinate_s gps_lat = model.sensorFeed().gps_lat;  // 1/1800 degree north
  // The offset is added to the signed latitude, so south of the equator it brings the GPS reading
  // closer to zero.
  EXPECT_NEAR(dmsToDec_r(gps_lat), previous + GPS_OFFSET, 1e-9);
}

// South of the equator by less than a degree the model holds the latitude
// as {0, 0, -s}. The form's fields are signed degrees and magnitudes, so a
// SET that fills some of them reads the held parts as magnitudes too.
TEST(FlightModel, SetAfterCrossingTheEquatorReadsTheHeldPartsAsMagnitudes) {
  FlightModel crossed = quietModel();
  turnTo(crossed, 3.1415927f, 30);  // south
  StartPosition near_equator;
  near_equator.lat_deg = 0;
  near_equator.lat_min = 0;
  near_equator.lat_sec = 20;
  crossed.setStartPosition(near_equator);
  fly(crossed, 60);
  const Coordinate_s held = crossed.get_lat();
  ASSERT_EQ(held.deg, 0);
  ASSERT_EQ(held.min, 0);
  ASSERT_LT(held.sec, -10.0);
  const double s = -held.sec;

  // An empty optional is a form field left blank. Given degrees decide the hemisphere, with 0
  // meaning north; without them the held one stays. With s = 30, degrees -10 give -10 - 30/3600 =
  // -10.00833, and minutes 5 alone give -(5/60) - 30/3600 = -0.09167.
  const struct {
    const char* name;
    std::optional<std::int32_t> deg, min, sec;
    double expected;
  } cases[] = {
      {"degrees north", 10, {}, {}, 10 + s / 3600},
      {"degrees south", -10, {}, {}, -10 - s / 3600},
      {"zero degrees is north", 0, {}, {}, s / 3600},
      {"minutes stay south", {}, 5, {}, -(5 / 60.0) - s / 3600},
      {"seconds stay south", {}, {}, 20, -20 / 3600.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy gives each case the same southward flight and the same held latitude.
    FlightModel model = crossed;
    StartPosition position;
    position.lat_deg = c.deg;
    position.lat_min = c.min;
    position.lat_sec = c.sec;
    model.setStartPosition(position);
    EXPECT_NEAR(dmsToDec_r(model.get_lat()), c.expected, 1e-12);
    model.step();  // flies on from there, southward
    EXPECT_LT(dmsToDec_r(model.get_lat()), c.expected);
    // One tick covers less than 0.001 degree. Held seconds taken with the wrong sign would shift
    // the latitude by 2s/3600, at least 0.0055 as s exceeds 10, and so fall outside this band.
    EXPECT_GT(dmsToDec_r(model.get_lat()), c.expected - 0.001);
  }
}

TEST(FlightModel, CrossesThePrimeMeridianWestward) {
  FlightModel model = quietModel();
  turnTo(model, 4.712389f, 30);  // west
  StartPosition near_meridian;
  near_meridian.lon_deg = 0;
  near_meridian.lon_min = 1;
  near_meridian.lon_sec = 0;
  model.setStartPosition(near_meridian);
  fly(model, 300);
  EXPECT_LT(dmsToDec_r(model.get_lon()), -0.05);
  EXPECT_EQ(model.get_lon().deg, 0);
  // An integer 0 cannot hold a minus sign. At -0.05 degrees the parts are 0 degrees and -3
  // minutes.
  EXPECT_LT(model.get_lon().min, 0);  // the sign rides on the minutes
}

double noiseOf(int draw, double amplitude) {
  // Maps a draw from 0 to 2147483647 onto 0 to 2 * amplitude, so the noise is not centred on zero:
  // amplitude 0.5 gives 0 to 1.
  return (draw / 2147483647.0) * 2 * amplitude;
}

TEST(FlightModel, NoiseIsDrawnNineTimesInAFixedOrderWhileMoving) {
  constexpr double amplitude = 0.5;
  FlightModel model(amplitude);
  model.setCommands(throttle(100));
  fly(model, 10);

  std::srand(42);
  int draws[10];
  for (int& d : draws) d = std::rand();

  // Reseeding replays the recorded sequence inside sensorFeed(). Draw 0 goes to the GPS latitude,
  // 2 to the GPS speed, 3 and 5 to the x and z velocities and 8 to the EGI speed; adding or
  // reordering a draw shifts those after it.
  std::srand(42);
  const SensorFeed feed = model.sensorFeed();
  EXPECT_EQ(std::rand(), draws[9]) << "exactly nine draws";
  const double off = noiseOf(draws[0], amplitude) + GPS_OFFSET;
  // The expected latitude takes the same trip through degrees, minutes and seconds as the feed's,
  // so both sides carry the same rounding.
  EXPECT_EQ(dmsToDec_r(feed.gps_lat), dmsToDec_r(decToDMS_r(dmsToDec_r(model.get_lat()) + off)));
  EXPECT_EQ(feed.gps_speed, noiseOf(draws[2], amplitude) + model.get_speed());
  EXPECT_EQ(feed.egi_kinematics.speed_NED.x,
            model.get_speed_NED().x + noiseOf(draws[3], amplitude));
  EXPECT_EQ(feed.egi_kinematics.speed_NED.z,
            model.get_speed_NED().z + noiseOf(draws[5], amplitude));
  EXPECT_EQ(feed.egi_kinematics.speed, model.get_speed() + noiseOf(draws[8], amplitude));

  // A standing aircraft draws nothing.
  FlightModel standing(amplitude);
  standing.step();
  std::srand(42);
  standing.sensorFeed();
  EXPECT_EQ(std::rand(), draws[0]);
}

TEST(FlightModel, StartPositionTakesOnlyTheGivenFields) {
  FlightModel model = quietModel();
  StartPosition altitude_only;
  altitude_only.alt_ft = 1000;
  model.setStartPosition(altitude_only);
  EXPECT_EQ(model.get_alt_ft(), 1000);
  // The factor is 1/3.28084, the inverse of the one used for reading back, rather than the exact
  // 0.3048.
  EXPECT_DOUBLE_EQ(model.get_alt_state(), 1000 * 0.3047999902464003);
  EXPECT_DOUBLE_EQ(dmsToDec_r(model.get_lat()), START_LAT);
  EXPECT_DOUBLE_EQ(dmsToDec_r(model.get_lon()), START_LON);
  model.step();
  EXPECT_EQ(model.get_alt_ft(), 1000);  // read back through 3.28084 unchanged

  StartPosition position;
  position.lat_deg = -10;
  position.lat_min = 30;
  position.lon_sec = 15;
  model.setStartPosition(position);
  EXPECT_EQ(model.get_lat().deg, -10);
  EXPECT_EQ(model.get_lat().min, 30);
  // The 45 seconds are left from the initial 45° 4' 45''. Minutes stay positive because the
  // degrees carry the sign.
  EXPECT_NEAR(model.get_lat().sec, 45.0, 1e-9);
  EXPECT_EQ(model.get_lon().deg, 7);
  EXPECT_EQ(model.get_lon().sec, 15.0);
  EXPECT_EQ(model.get_alt_ft(), 1000);
}

TEST(FlightModel, SetAltitudesReadBackWhole) {
  // A product of the two rounded factors may land just under a whole number, where plain
  // truncation would show one foot less, so the whole range of feet is tried.
  for (std::int32_t feet = 0; feet <= 30000; ++feet) {
    FlightModel model = quietModel();
    StartPosition position;
    position.alt_ft = feet;
    model.setStartPosition(position);
    model.step();
    ASSERT_EQ(model.get_alt_ft(), feet);
  }
}

TEST(FlightModel, EmptyStartPositionChangesNothing) {
  FlightModel model = quietModel();
  model.setCommands(throttle(100));
  fly(model, 500);
  const Coordinate_s lat = model.get_lat();
  const Coordinate_s lon = model.get_lon();
  const double alt_state = model.get_alt_state();
  model.setStartPosition(StartPosition{});
  // Exact equality means that an empty position must not send the coordinates through decimal
  // degrees and back, which can alter the last digits of the seconds.
  EXPECT_EQ(model.get_lat().sec, lat.sec);
  EXPECT_EQ(model.get_lon().sec, lon.sec);
  EXPECT_EQ(model.get_alt_state(), alt_state);
}

}  // namespace

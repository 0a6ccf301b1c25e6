/*
 * Checks the angle conversions and the position moves. Exact equality is used where the expected
 * value repeats the same operations in the same order, so even a reordering that changes the last
 * bit fails; elsewhere a small tolerance absorbs rounding. Expected values are built from literals
 * here, so a changed constant in the implementation shows up.
 */
#include "sim_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

constexpr double kPi = 3.141592653589793;

TEST(AngleUnits, HalfTurnIsPi) {
  EXPECT_EQ(deg2rad(180.0), kPi);
  EXPECT_EQ(rad2deg(kPi), 180.0);
  // (angle / 180) * pi, not angle * (pi / 180): the two differ in the last bit.
  EXPECT_EQ(deg2rad(45.0), (45.0 / 180.0) * kPi);
  EXPECT_EQ(rad2deg(1.0), (180.0 * 1.0) / kPi);
}

struct DmsCase {
  double decimal;
  int deg;
  int min;
  double sec;
};

void PrintTo(const DmsCase& c, std::ostream* os) {
  *os << c.decimal;
}

class DecimalToDms : public testing::TestWithParam<DmsCase> {};

TEST_P(DecimalToDms, TruncatesAndKeepsSignInDegrees) {
  const DmsCase c = GetParam();
  const Coordinate_s r = decToDMS_r(c.decimal);
  EXPECT_EQ(r.deg, c.deg);
  EXPECT_EQ(r.min, c.min);
  EXPECT_EQ(r.sec, c.sec);
  // Starts from values no case expects, so a field the pointer form failed to write would be
  // noticed.
  Coordinate_s viaPointer{99, 99, 99.0};
  decToDMS(c.decimal, &viaPointer);
  EXPECT_EQ(viaPointer.deg, r.deg);
  EXPECT_EQ(viaPointer.min, r.min);
  EXPECT_EQ(viaPointer.sec, r.sec);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalToDms,
    testing::Values(DmsCase{45.0, 45, 0, 0.0}, DmsCase{-45.5, -45, 30, 0.0},
                    DmsCase{-0.5, 0, 30, 0.0},  // the sign is lost between 0 and -1
                    DmsCase{-0.0, 0, 0, 0.0},
                    DmsCase{7.6, 7, 35, 59.99999999999872},      // not rounded up to 60
                    DmsCase{2147483647.5, 2147483647, 30, 0.0},  // the widest whole degrees
                    DmsCase{-2147483647.5, -2147483647, 30, 0.0}));

// Whole degrees that no int32 holds: no degrees, no minutes, NaN seconds,
// and NaN again when read back.
TEST(DecimalToDms, AngleWithoutInt32DegreesHasNaNSeconds) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The limit is on the magnitude, so 2147483648.0 is refused in both directions, while
  // 2147483647.5 in the table above still converts.
  for (double x : {std::nan(""), kInf, -kInf, 2147483648.0, -2147483648.0, 1e300, -1e300,
                   std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(x);
    const Coordinate_s r = decToDMS_r(x);
    EXPECT_EQ(r.deg, 0);
    EXPECT_EQ(r.min, 0);
    EXPECT_TRUE(std::isnan(r.sec));
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(dmsToDec_r(r)));
  }
}

TEST(DmsToDecimal, InvertsUnderTheSignConvention) {
  EXPECT_EQ(dmsToDec_r(Coordinate_s{-45, 30, 0.0}), -45.5);
  EXPECT_EQ(dmsToDec_r(Coordinate_s{0, 30, 0.0}), 0.5);
  EXPECT_NEAR(dmsToDec_r(Coordinate_s{12, 20, 42.0}), 12.345, 1e-12);
  EXPECT_EQ(dmsToDec_r(Coordinate_s{12, 20, 42.0}), (12.0 + 20.0 / 60.0) + 42.0 / 3600.0);
  double out = 0.0;
  dmsToDec(&out, Coordinate_s{-7, 40, 34.0});
  EXPECT_EQ(out, (-7.0 - 40.0 / 60.0) - 34.0 / 3600.0);
  // A negative angle below one degree comes back positive.
  EXPECT_EQ(dmsToDec_r(decToDMS_r(-0.5)), 0.5);
}

TEST(DmsRoundTrip, ReturnsTheAngleOutsideMinusOneToZero) {
  for (double x : {0.0, 0.25, 45.079166, 179.99, -1.0, -7.676, -89.5}) {
    EXPECT_NEAR(dmsToDec_r(decToDMS_r(x)), x, 1e-12) << x;
  }
}

TEST(SphericalMove, StepsFromTheLatitudeBeforeTheMove) {
  double lat = 45.0, lon = 7.0;
  nedToLatLon2(&lat, &lon, 0.0, 0.0);
  EXPECT_EQ(lat, 45.0);
  EXPECT_EQ(lon, 7.0);

  lat = 45.0;
  lon = 7.0;
  nedToLatLon2(&lat, &lon, 1000.0, 1000.0);
  // The cosine is that of 45 degrees, the latitude before the move; using the moved latitude would
  // change the result. The step is about 0.0127 degrees.
  const double expectedLon =
      (1000.0 / (6371000.0 * std::cos((kPi * 45.0) / 180.0))) * 57.29577951308232 + 7.0;
  EXPECT_EQ(lon, expectedLon);
  EXPECT_NEAR(lon - 7.0, 0.0127, 1e-4);
  EXPECT_EQ(lat, (1000.0 / 6371000.0) * 57.29577951308232 + 45.0);
}

TEST(SphericalMove, PoleGuardKeepsLongitudeButMovesLatitude) {
  for (double pole : {90.0, -90.0, 91.0, std::numeric_limits<double>::quiet_NaN()}) {
    double lat = pole, lon = 12.0;
    nedToLatLon2(&lat, &lon, 100.0, 5000.0);
    EXPECT_EQ(lon, 12.0) << pole;
    // NaN differs from everything, so the check below would prove nothing for it.
    if (!std::isnan(pole)) {
      EXPECT_NE(lat, pole);
    }
  }
}

TEST(SphericalMove, QuarterCircleIsNotWrapped) {
  double lat = 10.0, lon = 0.0;
  // A quarter of the circumference is 90 degrees, so 10 becomes 100, past the pole.
  nedToLatLon2(&lat, &lon, 6371000.0 * kPi / 2.0, 0.0);
  EXPECT_NEAR(lat, 100.0, 1e-9);
}

TEST(FlatMove, DegreeLengthAndCosineScaling) {
  double lat = 0.0, lon = 0.0;
  // 111320 m north is one degree, and the cosine at the equator is 1, which makes this longitude
  // step the unscaled one.
  nedToLatLon(&lat, &lon, 111320.0, 1000.0);
  EXPECT_EQ(lat, 1.0);
  const double stepAtEquator = lon;

  lat = 60.0;
  lon = 0.0;
  nedToLatLon(&lat, &lon, 0.0, 1000.0);
  // The cosine of 60 degrees is 0.5, so the same 1000 m spans twice as many degrees of longitude.
  EXPECT_NEAR(lon, 2.0 * stepAtEquator, 1e-12);
}

}  // namespace

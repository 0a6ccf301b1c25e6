/*
 * Converts angles between degrees, radians and degree-minute-second records, and moves positions
 * by distances in metres. The moves update latitude and longitude in place. The pointer forms of
 * the record conversions only forward to the _r forms, which do the arithmetic.
 */
#include "sim_utils.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerHalfTurn = 180.0;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kMetresPerDegree = 111320.0;
constexpr double kEarthRadius = 6371000.0;
constexpr double kPoleLimit = 90.0;
constexpr double kSixty = 60.0;
constexpr double kSecondsPerDegree = 3600.0;
constexpr double kDmsLimit = 2147483648.0;  // 2^31 degrees

}  // namespace

double deg2rad(double degrees) {
  return (degrees / kDegreesPerHalfTurn) * kPi;
}

double rad2deg(double radians) {
  return (kDegreesPerHalfTurn * radians) / kPi;
}

void nedToLatLon(double* lat, double* lon, double north, double east) {
  // Taken before *lat changes, so the longitude step uses the starting latitude.
  const double c = std::cos(*lat * kRadiansPerDegree);
  *lat = north / kMetresPerDegree + *lat;
  *lon = east / (kMetresPerDegree * c) + *lon;
}

void nedToLatLon2(double* lat, double* lon, double north, double east) {
  const double dLat = (north / kEarthRadius) * kDegreesPerRadian;
  // Stays zero at the poles, where the cosine in the divisor nears zero.
  double dLon = 0.0;
  if (std::fabs(*lat) < kPoleLimit) {  // false for NaN as well
    dLon =
        (east / (kEarthRadius * std::cos((kPi * *lat) / kDegreesPerHalfTurn))) * kDegreesPerRadian;
  }
  *lat = dLat + *lat;
  *lon = dLon + *lon;
}

void decToDMS(double decimal, Coordinate_s* dms) {
  *dms = decToDMS_r(decimal);
}

Coordinate_s decToDMS_r(double decimal) {
  const double magnitude = std::fabs(decimal);
  // Whole degrees must fit an int32; NaN fails this test as well.
  if (!(magnitude < kDmsLimit)) return Coordinate_s{0, 0, std::nan("")};
  Coordinate_s dms;
  // Splitting the magnitude keeps minutes and seconds non-negative: -45.5 gives 45 and 30, and
  // then deg becomes -45.
  dms.deg = static_cast<std::int32_t>(magnitude);
  const double minutes = (magnitude - static_cast<double>(dms.deg)) * kSixty;
  dms.min = static_cast<std::int32_t>(minutes);
  dms.sec = (minutes - dms.min) * kSixty;
  if (decimal < 0) dms.deg = -dms.deg;
  return dms;
}

void dmsToDec(double* decimal, Coordinate_s dms) {
  *decimal = dmsToDec_r(dms);
}

double dmsToDec_r(Coordinate_s dms) {
  // Minutes and seconds extend the angle away from zero, so negative degrees subtract them: -45,
  // 30, 0 gives -45.5.
  if (dms.deg >= 0) return (dms.deg + dms.min / kSixty) + dms.sec / kSecondsPerDegree;
  return (dms.deg - dms.min / kSixty) - dms.sec / kSecondsPerDegree;
}

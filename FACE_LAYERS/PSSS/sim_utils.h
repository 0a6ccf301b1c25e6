// Angle records, velocity and acceleration records and the geographic
// conversions shared by the simulator and the cockpit display. Every function
// is a pure computation performed in a fixed order of operations, so that both
// programs get the same bits for the same inputs.
#ifndef SIM_UTILS_H
#define SIM_UTILS_H

#include <cstdint>

// An angle in degrees, minutes and seconds. The sign lives in deg alone.
struct Coordinate_s {
  std::int32_t deg;
  std::int32_t min;
  double sec;
};

// A velocity in m/s; in the simulator north, east and vertical (up positive).
struct speed_s {
  double x;
  double y;
  double z;
};

// An acceleration in m/s^2.
struct acc_s {
  double x;
  double y;
  double z;
};

// The kinematic state the simulator hands to its EGI panel.
struct kynematics_s {
  speed_s speed_NED;
  double acc_NED[3];
  double speed;
};

double deg2rad(double degrees);
double rad2deg(double radians);

// Moves a position by a north/east displacement in metres using a flat
// metres-per-degree approximation (no pole guard).
void nedToLatLon(double* lat, double* lon, double north, double east);

// Moves a position by a north/east displacement in metres on a spherical
// Earth; at or beyond the poles the longitude is left unchanged.
void nedToLatLon2(double* lat, double* lon, double north, double east);

// An angle with no whole degrees in int32 (NaN, infinite, 2^31 degrees or
// more either way) gives 0, 0 and NaN seconds, which dmsToDec reads back as
// NaN.
void decToDMS(double decimal, Coordinate_s* dms);
Coordinate_s decToDMS_r(double decimal);
void dmsToDec(double* decimal, Coordinate_s dms);
double dmsToDec_r(Coordinate_s dms);

#endif

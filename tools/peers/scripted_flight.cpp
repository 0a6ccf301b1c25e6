#include "scripted_flight.h"

#include <cmath>

#include "sim_utils.h"

namespace peers {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kFeetPerMetre = 3.28084;
constexpr double kAltitudeFeet = 5000.0;
constexpr double kTurnRate = ScriptedFlight::kGroundSpeed / ScriptedFlight::kRadius;  // rad/s
constexpr double kSensorOffset = 0.01;          // degrees between the EGI and GPS fixes
constexpr std::uint64_t kRecordsPerCycle = 50;  // the last of each cycle has no solution

// The point of the circle at `bearing` (radians, clockwise from north) seen
// from its centre. Each position is taken from the centre, so the circle
// closes exactly, lap after lap.
void point_on_circle(double bearing, double& lat, double& lon) {
  lat = ScriptedFlight::kCentreLat;
  lon = ScriptedFlight::kCentreLon;
  nedToLatLon(&lat, &lon, ScriptedFlight::kRadius * std::cos(bearing),
              ScriptedFlight::kRadius * std::sin(bearing));
}

FACE::EGI_data_s solution(double lat, double lon, double time, double heading) {
  FACE::EGI_data_s block{};
  block.pos.lat = lat;
  block.pos.lon = lon;
  block.pos.alt = static_cast<std::int32_t>(kAltitudeFeet + 100.0 * std::sin(time / 20.0));
  block.att.pitch = static_cast<std::int16_t>(std::lround(5.0 * std::sin(time / 7.0)));
  // Banked into the turn, with some wobble.
  block.att.roll = static_cast<std::int16_t>(std::lround(15.0 + 5.0 * std::sin(time / 11.0)));
  block.att.heading = static_cast<float>(heading);
  block.att.yaw = static_cast<std::int16_t>(std::lround(3.0 * std::sin(time / 5.0)));
  const double speed = ScriptedFlight::kGroundSpeed;
  block.speed = speed_s{speed * std::cos(heading), speed * std::sin(heading), 0.0};
  block.acc =
      acc_s{-speed * kTurnRate * std::sin(heading), speed * kTurnRate * std::cos(heading), 0.0};
  block.ac_speed = speed;
  return block;
}

}  // namespace

ScriptedFlight::ScriptedFlight(double step_seconds) : step_seconds_(step_seconds) {}

FACE::DF2navpanel_message_s ScriptedFlight::next() {
  const double bearing = kPi + kTurnRate * time_;  // from the southernmost point
  const double heading = std::fmod(bearing + kPi / 2, 2 * kPi);
  double lat = 0;
  double lon = 0;
  point_on_circle(bearing, lat, lon);

  FACE::DF2navpanel_message_s record{};
  record.egi = solution(lat + kSensorOffset, lon, time_, heading);
  const FACE::EGI_data_s gps = solution(lat, lon - kSensorOffset, time_, heading);
  record.gps.pos = gps.pos;
  record.gps.att = gps.att;
  record.gps.ac_speed = gps.ac_speed;
  record.df = solution(lat, lon, time_, heading);

  const std::uint64_t in_cycle = count_ % kRecordsPerCycle;
  record.type = in_cycle == kRecordsPerCycle - 1 ? FACE::DF_RECORD_NONE
                                                 : static_cast<std::uint32_t>(in_cycle % 3);
  time_ += step_seconds_;
  ++count_;
  return record;
}

}  // namespace peers

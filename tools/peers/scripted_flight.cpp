#include "scripted_flight.h"

#include <cmath>

#include "sim_utils.h"

namespace peers {
namespace {

constexpr double kFullTurn = 6.283185307179586;
constexpr double kFeetPerMetre = 3.28084;
constexpr double kStartAltitudeFeet = 5000.0;
constexpr double kGroundSpeed = 120.0;     // m/s
constexpr double kTurnRate = 0.02;         // rad/s
constexpr double kClimbRate = 2.0;         // m/s
constexpr double kSensorOffset = 0.01;     // degrees between the EGI and GPS fixes
constexpr std::uint64_t kRecordsPerCycle = 50;  // the last of each cycle has no solution

FACE::EGI_data_s solution(double lat, double lon, double time, double heading) {
  FACE::EGI_data_s block{};
  block.pos.lat = lat;
  block.pos.lon = lon;
  block.pos.alt = static_cast<std::int32_t>(kStartAltitudeFeet + kClimbRate * time * kFeetPerMetre);
  block.att.pitch = static_cast<std::int16_t>(std::lround(5.0 * std::sin(time / 7.0)));
  block.att.roll = static_cast<std::int16_t>(std::lround(20.0 * std::sin(time / 11.0)));
  block.att.heading = static_cast<float>(heading);
  block.att.yaw = static_cast<std::int16_t>(std::lround(3.0 * std::sin(time / 5.0)));
  block.speed = speed_s{kGroundSpeed * std::cos(heading), kGroundSpeed * std::sin(heading),
                        kClimbRate};
  block.acc = acc_s{-kGroundSpeed * kTurnRate * std::sin(heading),
                    kGroundSpeed * kTurnRate * std::cos(heading), 0.0};
  block.ac_speed = std::hypot(kGroundSpeed, kClimbRate);
  return block;
}

}  // namespace

ScriptedFlight::ScriptedFlight(double step_seconds) : step_seconds_(step_seconds) {}

FACE::DF2navpanel_message_s ScriptedFlight::next() {
  const double heading = std::fmod(kTurnRate * time_, kFullTurn);
  FACE::DF2navpanel_message_s record{};
  record.egi = solution(lat_ + kSensorOffset, lon_, time_, heading);
  const FACE::EGI_data_s gps = solution(lat_, lon_ - kSensorOffset, time_, heading);
  record.gps.pos = gps.pos;
  record.gps.att = gps.att;
  record.gps.ac_speed = gps.ac_speed;
  record.df = solution(lat_, lon_, time_, heading);

  const std::uint64_t in_cycle = count_ % kRecordsPerCycle;
  record.type = in_cycle == kRecordsPerCycle - 1
                    ? FACE::DF_RECORD_NONE
                    : static_cast<std::uint32_t>(in_cycle % 3);

  nedToLatLon(&lat_, &lon_, record.df.speed.x * step_seconds_,
              record.df.speed.y * step_seconds_);
  time_ += step_seconds_;
  ++count_;
  return record;
}

}  // namespace peers

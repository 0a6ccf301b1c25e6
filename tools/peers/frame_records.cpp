#include "frame_records.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace frames {
namespace {

constexpr double kFeetPerMetre = 3.28084;

// Whole numbers for the record's integer fields: rounded, held to the type's
// range, and 0 for a pattern that is no number.
template <typename Int>
Int to_whole(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lowest = std::numeric_limits<Int>::min();
  constexpr double highest = std::numeric_limits<Int>::max();
  if (value <= lowest) return std::numeric_limits<Int>::min();
  if (value >= highest) return std::numeric_limits<Int>::max();
  return static_cast<Int>(std::lround(value));
}

FACE::pos_s position(double lat, double lon, double alt) {
  return {lat, lon, to_whole<std::int32_t>(alt)};
}

FACE::EGI_data_s egi_block(const EgiReading& egi) {
  FACE::EGI_data_s block{};
  block.pos = position(egi.lat, egi.lon, egi.alt);
  block.att.pitch = to_whole<std::int16_t>(egi.pitch);
  block.att.roll = to_whole<std::int16_t>(egi.roll);
  block.att.heading = static_cast<float>(egi.heading);
  block.att.yaw = to_whole<std::int16_t>(egi.yaw);
  block.speed = {egi.speed_NED.x / kFeetPerMetre, egi.speed_NED.y / kFeetPerMetre,
                 egi.speed_NED.z / kFeetPerMetre};
  block.acc = {egi.acc.x / kFeetPerMetre, egi.acc.y / kFeetPerMetre, egi.acc.z / kFeetPerMetre};
  block.ac_speed = egi.speed;
  return block;
}

FACE::GPS_data_s gps_block(const GpsReading& gps) {
  FACE::GPS_data_s block{};
  block.pos = position(gps.lat, gps.lon, gps.alt);
  block.att.heading = static_cast<float>(gps.heading);
  block.ac_speed = gps.speed;
  return block;
}

FACE::DF2navpanel_message_s record_of(FACE::DF_RECORD_TYPE type) {
  FACE::DF2navpanel_message_s record{};
  record.type = type;
  return record;
}

}  // namespace

FACE::DF2navpanel_message_s egi_record(const EgiReading& egi) {
  auto record = record_of(FACE::DF_RECORD_EGI);
  record.egi = egi_block(egi);
  return record;
}

FACE::DF2navpanel_message_s gps_record(const GpsReading& gps) {
  auto record = record_of(FACE::DF_RECORD_GPS);
  record.gps = gps_block(gps);
  return record;
}

FACE::DF2navpanel_message_s fused_record(const EgiReading& egi, const GpsReading& gps) {
  auto record = record_of(FACE::DF_RECORD_FUSED);
  record.egi = egi_block(egi);
  record.gps = gps_block(gps);
  record.df = record.egi;
  record.df.pos = record.gps.pos;
  return record;
}

FACE::DF2navpanel_message_s no_solution_record() {
  return record_of(FACE::DF_RECORD_NONE);
}

}  // namespace frames

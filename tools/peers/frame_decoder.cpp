#include "frame_decoder.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "frame_layout.h"

namespace frames {
namespace {

using frame_layout::Field;

static_assert(static_cast<std::size_t>(frame_layout::EGI_FRAME_LENGTH) == kEgiFrameLength);
static_assert(static_cast<std::size_t>(frame_layout::GPS_FRAME_LENGTH) == kGpsFrameLength);

bool is_frame(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text) {
    if (c != '0' && c != '1') return false;
  }
  return true;
}

// The field's characters are the most significant bits of the pattern; the
// bits it leaves out are zero.
double decode(std::string_view frame, const Field& field) {
  const int bits = field.ieee_width;
  std::uint64_t pattern = 0;
  for (int i = 0; i < field.length; ++i) {
    if (frame[static_cast<std::size_t>(field.offset + i)] == '1') {
      pattern |= std::uint64_t{1} << (bits - 1 - i);
    }
  }
  double value = 0.0;
  if (bits == 64) {
    std::memcpy(&value, &pattern, sizeof value);
  } else {
    const auto narrow = static_cast<std::uint32_t>(pattern);
    float single = 0.0f;
    std::memcpy(&single, &narrow, sizeof single);
    value = single;
  }
  return value / field.scale;
}

template <typename... Values>
bool all_finite(Values... values) {
  return (std::isfinite(values) && ...);
}

}  // namespace

std::optional<EgiReading> decode_egi_frame(std::string_view frame) {
  if (!is_frame(frame, kEgiFrameLength)) return std::nullopt;
  using namespace frame_layout;
  const auto field = [frame](EgiField f) { return decode(frame, EGI_FIELDS[f]); };
  EgiReading r{};
  r.lon = field(EGI_LON);
  r.lat = field(EGI_LAT);
  r.alt = field(EGI_ALT);
  r.speed = field(EGI_SPEED);
  r.heading = field(EGI_HEADING);
  r.pitch = field(EGI_PITCH);
  r.roll = field(EGI_ROLL);
  r.yaw = field(EGI_YAW);
  r.speed_NED = {field(EGI_SPEED_X), field(EGI_SPEED_Y), field(EGI_SPEED_Z)};
  r.acc = {field(EGI_ACC_X), field(EGI_ACC_Y), field(EGI_ACC_Z)};
  if (!all_finite(r.lon, r.lat, r.alt, r.speed, r.heading, r.pitch, r.roll, r.yaw, r.speed_NED.x,
                  r.speed_NED.y, r.speed_NED.z, r.acc.x, r.acc.y, r.acc.z))
    return std::nullopt;
  return r;
}

std::optional<GpsReading> decode_gps_frame(std::string_view frame) {
  if (!is_frame(frame, kGpsFrameLength)) return std::nullopt;
  using namespace frame_layout;
  const auto field = [frame](GpsField f) { return decode(frame, GPS_FIELDS[f]); };
  GpsReading r{};
  r.lon = field(GPS_LON);
  r.lat = field(GPS_LAT);
  r.alt = field(GPS_ALT);
  r.speed = field(GPS_SPEED);
  r.heading = field(GPS_HEADING);
  if (!all_finite(r.lon, r.lat, r.alt, r.speed, r.heading)) return std::nullopt;
  return r;
}

}  // namespace frames

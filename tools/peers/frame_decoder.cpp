#include "frame_decoder.h"

#include <cstdint>
#include <cstring>

namespace frames {
namespace {

enum class Width { Float32, Float64 };

// Where a field stands in its frame and how its value was scaled.
struct Field {
  std::size_t offset;
  std::size_t length;
  Width width;
  double scale;  // the factor the sender multiplied the value by
};

constexpr double kPositionScale = -4.656612873077393e-10;  // -2^-31
constexpr double kAltitudeScale = 0.125;
constexpr double kSpeedScale = 1.0;
constexpr double kAngleScale = 3.0517578125e-05;           // 2^-15
constexpr double kVelocityScale = 3.814697265625e-06;      // 2^-18
constexpr double kAccelerationScale = 0.03125;

namespace egi {
constexpr Field lon{0, 32, Width::Float32, kPositionScale};
constexpr Field lat{32, 32, Width::Float32, kPositionScale};
constexpr Field alt{64, 20, Width::Float32, kAltitudeScale};
constexpr Field speed{84, 16, Width::Float32, kSpeedScale};
constexpr Field heading{100, 16, Width::Float32, kAngleScale};
constexpr Field pitch{116, 16, Width::Float32, kAngleScale};
constexpr Field roll{132, 16, Width::Float32, kAngleScale};
constexpr Field yaw{148, 16, Width::Float32, kAngleScale};
constexpr Field speed_x{164, 32, Width::Float32, kVelocityScale};
constexpr Field speed_y{196, 32, Width::Float32, kVelocityScale};
constexpr Field speed_z{228, 32, Width::Float32, kVelocityScale};
constexpr Field acc_x{260, 16, Width::Float32, kAccelerationScale};
constexpr Field acc_y{276, 16, Width::Float32, kAccelerationScale};
constexpr Field acc_z{292, 16, Width::Float32, kAccelerationScale};
static_assert(acc_z.offset + acc_z.length == kEgiFrameLength);
}  // namespace egi

namespace gps {
constexpr Field lon{0, 32, Width::Float64, kPositionScale};
constexpr Field lat{32, 32, Width::Float64, kPositionScale};
constexpr Field alt{64, 20, Width::Float32, kAltitudeScale};
constexpr Field speed{84, 16, Width::Float32, kSpeedScale};
constexpr Field heading{100, 16, Width::Float32, kAngleScale};
static_assert(heading.offset + heading.length == kGpsFrameLength);
}  // namespace gps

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
  const unsigned bits = field.width == Width::Float64 ? 64 : 32;
  std::uint64_t pattern = 0;
  for (std::size_t i = 0; i < field.length; ++i) {
    if (frame[field.offset + i] == '1') pattern |= std::uint64_t{1} << (bits - 1 - i);
  }
  double value = 0.0;
  if (field.width == Width::Float64) {
    std::memcpy(&value, &pattern, sizeof value);
  } else {
    const auto narrow = static_cast<std::uint32_t>(pattern);
    float single = 0.0f;
    std::memcpy(&single, &narrow, sizeof single);
    value = single;
  }
  return value / field.scale;
}

}  // namespace

std::optional<EgiReading> decode_egi_frame(std::string_view frame) {
  if (!is_frame(frame, kEgiFrameLength)) return std::nullopt;
  EgiReading r{};
  r.lon = decode(frame, egi::lon);
  r.lat = decode(frame, egi::lat);
  r.alt = decode(frame, egi::alt);
  r.speed = decode(frame, egi::speed);
  r.heading = decode(frame, egi::heading);
  r.pitch = decode(frame, egi::pitch);
  r.roll = decode(frame, egi::roll);
  r.yaw = decode(frame, egi::yaw);
  r.speed_NED = {decode(frame, egi::speed_x), decode(frame, egi::speed_y),
                 decode(frame, egi::speed_z)};
  r.acc = {decode(frame, egi::acc_x), decode(frame, egi::acc_y), decode(frame, egi::acc_z)};
  return r;
}

std::optional<GpsReading> decode_gps_frame(std::string_view frame) {
  if (!is_frame(frame, kGpsFrameLength)) return std::nullopt;
  GpsReading r{};
  r.lon = decode(frame, gps::lon);
  r.lat = decode(frame, gps::lat);
  r.alt = decode(frame, gps::alt);
  r.speed = decode(frame, gps::speed);
  r.heading = decode(frame, gps::heading);
  return r;
}

}  // namespace frames

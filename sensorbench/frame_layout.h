// Field layout of the two sensor frames written on the serial lines.
//
// A frame is a text of '0'/'1' characters: its fields follow one another with
// nothing before, between or after them. Each field holds the first `length`
// characters of the IEEE-754 bit pattern (most significant bit first) of
// `quantity * scale`, the value being a float (ieee_width 32) or a double
// (ieee_width 64). Every scale is a power of two, so a reader recovers the
// quantity by padding the field with '0' to ieee_width bits, taking the value
// of that pattern and dividing by scale (negative scales flip the sign).
//
// This header has no dependencies so that the frame readers can share it.
#ifndef SENSORBENCH_FRAME_LAYOUT_H
#define SENSORBENCH_FRAME_LAYOUT_H

#include <cstddef>

namespace frame_layout {

struct Field {
  const char* name;
  int offset;      // characters from the start of the frame
  int length;      // characters kept of the bit pattern
  int ieee_width;  // 32: float pattern, 64: double pattern
  double scale;    // encoded value = quantity * scale
};

constexpr double POSITION_SCALE = -1.0 / 2147483648.0;  // -2^-31 per degree
constexpr double ALTITUDE_SCALE = 0.125;                // per foot
constexpr double SPEED_SCALE = 1.0;                     // whole units only
constexpr double ANGLE_SCALE = 1.0 / 32768.0;           // 2^-15
constexpr double VELOCITY_SCALE = 1.0 / 262144.0;       // 2^-18
constexpr double ACCELERATION_SCALE = 0.03125;          // 2^-5

// Field order of the EGI frame.
enum EgiField : std::size_t {
  EGI_LON,
  EGI_LAT,
  EGI_ALT,
  EGI_SPEED,
  EGI_HEADING,
  EGI_PITCH,
  EGI_ROLL,
  EGI_YAW,
  EGI_SPEED_X,
  EGI_SPEED_Y,
  EGI_SPEED_Z,
  EGI_ACC_X,
  EGI_ACC_Y,
  EGI_ACC_Z,
  EGI_FIELD_COUNT
};

constexpr Field EGI_FIELDS[EGI_FIELD_COUNT] = {
    {"lon", 0, 32, 32, POSITION_SCALE},         {"lat", 32, 32, 32, POSITION_SCALE},
    {"alt", 64, 20, 32, ALTITUDE_SCALE},        {"speed", 84, 16, 32, SPEED_SCALE},
    {"heading", 100, 16, 32, ANGLE_SCALE},      {"pitch", 116, 16, 32, ANGLE_SCALE},
    {"roll", 132, 16, 32, ANGLE_SCALE},         {"yaw", 148, 16, 32, ANGLE_SCALE},
    {"speed_x", 164, 32, 32, VELOCITY_SCALE},   {"speed_y", 196, 32, 32, VELOCITY_SCALE},
    {"speed_z", 228, 32, 32, VELOCITY_SCALE},   {"acc_x", 260, 16, 32, ACCELERATION_SCALE},
    {"acc_y", 276, 16, 32, ACCELERATION_SCALE}, {"acc_z", 292, 16, 32, ACCELERATION_SCALE},
};

constexpr int EGI_FRAME_LENGTH = 308;

// Field order of the GPS frame. Its position fields are cut from the double
// pattern (sign, 11 exponent bits, 20 fraction bits).
enum GpsField : std::size_t { GPS_LON, GPS_LAT, GPS_ALT, GPS_SPEED, GPS_HEADING, GPS_FIELD_COUNT };

constexpr Field GPS_FIELDS[GPS_FIELD_COUNT] = {
    {"lon", 0, 32, 64, POSITION_SCALE},    {"lat", 32, 32, 64, POSITION_SCALE},
    {"alt", 64, 20, 32, ALTITUDE_SCALE},   {"speed", 84, 16, 32, SPEED_SCALE},
    {"heading", 100, 16, 32, ANGLE_SCALE},
};

constexpr int GPS_FRAME_LENGTH = 116;

// True when the fields tile the frame exactly, in order.
template <std::size_t N>
constexpr bool tilesFrame(const Field (&fields)[N], int frameLength) {
  int next = 0;
  for (const Field& field : fields) {
    if (field.offset != next || field.length < 1 || field.length > field.ieee_width) return false;
    next += field.length;
  }
  return next == frameLength;
}

static_assert(tilesFrame(EGI_FIELDS, EGI_FRAME_LENGTH), "EGI fields tile the frame");
static_assert(tilesFrame(GPS_FIELDS, GPS_FRAME_LENGTH), "GPS fields tile the frame");

}  // namespace frame_layout

#endif

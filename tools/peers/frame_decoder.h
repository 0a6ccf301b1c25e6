// Decodes the simulator's EGI and GPS serial frames back to their readings.
//
// A frame is a text of '0'/'1' characters: fixed fields, each the leading
// characters of an IEEE-754 bit pattern of a scaled value. Decoding fills the
// characters a field drops with zeros, so a cut field decodes to the value
// truncated toward zero at the field's resolution; every scale is a power of
// two, so nothing else is lost.
#ifndef FRAME_DECODER_H
#define FRAME_DECODER_H

#include <cstddef>
#include <optional>
#include <string_view>

#include "sim_utils.h"

namespace frames {

inline constexpr std::size_t kEgiFrameLength = 308;
inline constexpr std::size_t kGpsFrameLength = 116;

// One EGI frame: the dead-reckoned position and the inertial data, in the
// simulator's units.
struct EgiReading {
  double lat;         // decimal degrees
  double lon;         // decimal degrees
  double alt;         // feet
  double speed;       // aircraft speed, whole units
  double heading;     // radians
  double pitch;       // degrees
  double roll;        // degrees
  double yaw;         // degrees
  speed_s speed_NED;  // feet/s: north, east, up
  acc_s acc;          // feet/s^2: north, east, up
};

// One GPS frame.
struct GpsReading {
  double lat;      // decimal degrees
  double lon;      // decimal degrees
  double alt;      // feet
  double speed;    // aircraft speed, whole units
  double heading;  // radians
};

// Both return nothing for a text of the wrong length, with a character
// other than '0' and '1', or with a field that decodes to no finite number
// (a NaN or infinite pattern, or a pattern too large for its scale): such a
// frame is a bad one, as a garbled line gives.
std::optional<EgiReading> decode_egi_frame(std::string_view frame);
std::optional<GpsReading> decode_gps_frame(std::string_view frame);

}  // namespace frames

#endif

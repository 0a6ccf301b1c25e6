// The serial frame decoder: only a text of '0'/'1' of the frame's length
// decodes (one with a field that is no finite number is refused as bad), and
// the simulator's own encoder turns each decoded reading back into the frame
// it came from.
//
// Input: byte 0 picks the frame (bit 0: EGI or GPS) and how the rest makes
// it (bit 1: the rest is the text as it stands; else each bit of the rest is
// one character, so that every input is a well-formed frame).
#include "fuzz_check.h"

#include "frame_decoder.h"
#include "frame_layout.h"
#include "numeric_to_binary.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using frame_layout::Field;

std::string frame_of_bits(const std::uint8_t* data, std::size_t size, std::size_t length) {
  std::string frame(length, '0');
  for (std::size_t i = 0; i < length && i / 8 < size; ++i) {
    if (data[i / 8] & (0x80 >> (i % 8))) frame[i] = '1';
  }
  return frame;
}

bool is_bits(std::string_view text, std::size_t length) {
  return text.size() == length && text.find_first_not_of("01") == std::string_view::npos;
}

// The field's characters come back from its decoded quantity, which is a
// number: a frame with a NaN or infinite field is refused.
void check_field(std::string_view frame, const Field& field, double quantity) {
  const std::string_view text =
      frame.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.length));
  FUZZ_CHECK(std::isfinite(quantity));
  FUZZ_CHECK(encodeField(field, quantity) == text);
}

void check_egi(std::string_view frame) {
  const auto reading = frames::decode_egi_frame(frame);
  FUZZ_CHECK(!reading || is_bits(frame, frames::kEgiFrameLength));
  if (!reading) return;
  using namespace frame_layout;
  const double quantities[EGI_FIELD_COUNT] = {
      reading->lon,         reading->lat,         reading->alt,         reading->speed,
      reading->heading,     reading->pitch,       reading->roll,        reading->yaw,
      reading->speed_NED.x, reading->speed_NED.y, reading->speed_NED.z, reading->acc.x,
      reading->acc.y,       reading->acc.z};
  for (std::size_t f = 0; f < EGI_FIELD_COUNT; ++f)
    check_field(frame, EGI_FIELDS[f], quantities[f]);
}

void check_gps(std::string_view frame) {
  const auto reading = frames::decode_gps_frame(frame);
  FUZZ_CHECK(!reading || is_bits(frame, frames::kGpsFrameLength));
  if (!reading) return;
  using namespace frame_layout;
  const double quantities[GPS_FIELD_COUNT] = {reading->lon, reading->lat, reading->alt,
                                              reading->speed, reading->heading};
  for (std::size_t f = 0; f < GPS_FIELD_COUNT; ++f)
    check_field(frame, GPS_FIELDS[f], quantities[f]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool egi = data[0] & 1;
  const std::size_t length = egi ? frames::kEgiFrameLength : frames::kGpsFrameLength;
  const std::string frame = (data[0] & 2)
                                ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1)
                                : frame_of_bits(data + 1, size - 1, length);
  if (egi)
    check_egi(frame);
  else
    check_gps(frame);
  return 0;
}

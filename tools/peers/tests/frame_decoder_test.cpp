/*
 * Checks the decoding of EGI and GPS frames, texts of '0' and '1' in which each field is a
 * cut-down IEEE 754 number multiplied by a scale. The first tests place hand-written patterns into
 * a frame of zeros, the middle ones check which texts yield no reading, and the last ones send
 * quantities through the encoder and back. Tolerances come from the mantissa bits a field keeps,
 * so they follow the size of the value.
 */
#include "frame_decoder.h"

#include "frame_layout.h"
#include "numeric_to_binary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using frames::decode_egi_frame;
using frames::decode_gps_frame;

constexpr double kStartLat = 45.07916666666667;  // 45 deg 4' 45''
constexpr double kStartLon = 7.676111111111111;  // 7 deg 40' 34''

// A frame of zeros with the given fields written in at their offsets.
std::string frame_with(std::size_t length,
                       std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  // Each pattern replaces as many characters as it has, so the frame keeps its length as long as
  // offset plus pattern stays inside it.
  std::string frame(length, '0');
  for (const auto& [offset, bits] : fields) frame.replace(offset, bits.size(), bits);
  return frame;
}

// Spacing of the values a field keeping `fraction_bits` of the mantissa can
// hold near `value`.
double resolution(double value, int fraction_bits) {
  // The exponent of the value sets the spacing: 45.08 lies between 2^5 and 2^6, so with 20
  // fraction bits neighbours are 2^(5-20) = 2^-15 apart, about 0.00003.
  return std::ldexp(1.0, std::ilogb(value) - fraction_bits);
}

TEST(GpsFrameDecoding, StartPositionComesBackWithinTheFieldResolution) {
  const auto gps = decode_gps_frame(frame_with(
      frames::kGpsFrameLength,
      {{0, "10111110001011101011010001010110"}, {32, "10111110010101101000101000100010"}}));
  ASSERT_TRUE(gps);
  // The position fields keep 20 fraction bits of a float64: the value is cut
  // toward zero, never rounded up.
  EXPECT_LE(gps->lon, kStartLon);
  // The strict bound matters: a cut loses less than one full step, so a difference of a whole step
  // would mean a wrong last bit.
  EXPECT_LT(kStartLon - gps->lon, resolution(kStartLon, 20));
  EXPECT_LE(gps->lat, kStartLat);
  EXPECT_LT(kStartLat - gps->lat, resolution(kStartLat, 20));
  EXPECT_EQ(gps->alt, 0.0);
  EXPECT_EQ(gps->speed, 0.0);
}

TEST(GpsFrameDecoding, AltitudeSpeedAndHeading) {
  const auto gps = decode_gps_frame(
      frame_with(frames::kGpsFrameLength, {{64, "01000010111110100000"},  // 1000 ft
                                           {84, "0100001110000000"},      // 257 cut to 256
                                           {100, "0011100001001001"}}));  // ~pi/2
  ASSERT_TRUE(gps);
  EXPECT_EQ(gps->alt, 1000.0);
  EXPECT_EQ(gps->speed, 256.0);
  EXPECT_NEAR(gps->heading, 1.5707964, resolution(1.57, 7));
}

// The pitch pattern is 1.875 * 2^-11, which is 30 at a scale of 2^-15. Roll differs from it only
// in the leading bit, which here means negative in the usual way, unlike in the position fields.
TEST(EgiFrameDecoding, FieldsComeBackFromTheirPatterns) {
  const auto egi = decode_egi_frame(
      frame_with(frames::kEgiFrameLength, {{0, "10110001011101011010001010110100"},
                                           {84, "0011111110000000"},   // speed 1
                                           {116, "0011101001110000"},  // pitch 30
                                           {132, "1011101001110000"},  // roll -30
                                           {164, "00110110100000000000000000000000"}}));
  ASSERT_TRUE(egi);
  // The EGI position is a whole float32: rounded to nearest, half an ulp off.
  EXPECT_NEAR(egi->lon, kStartLon, resolution(kStartLon, 23) / 2);
  EXPECT_EQ(egi->speed, 1.0);
  EXPECT_EQ(egi->pitch, 30.0);
  EXPECT_EQ(egi->roll, -30.0);
  EXPECT_EQ(egi->yaw, 0.0);
  EXPECT_EQ(egi->speed_NED.x, 1.0);  // 2^-18 as float32 is 0x36800000
}

// The pattern is the longitude of the previous test with only its first bit cleared, so the
// magnitude must stay and the sign alone must change.
TEST(EgiFrameDecoding, LeadingZeroMeansWestOrSouth) {
  const auto egi = decode_egi_frame(
      frame_with(frames::kEgiFrameLength, {{0, "00110001011101011010001010110100"}}));
  ASSERT_TRUE(egi);
  EXPECT_NEAR(egi->lon, -kStartLon, 1e-6);
}

TEST(FrameDecoding, RejectsTextsThatAreNoFrame) {
  const std::string egi(frames::kEgiFrameLength, '0');
  const std::string gps(frames::kGpsFrameLength, '0');
  struct Case {
    const char* what;
    std::string text;
  };
  // The first three texts fail by length alone; the last has the right length and must fail by its
  // single '2'.
  const Case egi_cases[] = {
      {"one short", egi.substr(1)},
      {"one long", egi + "0"},
      {"a GPS frame", std::string(frames::kGpsFrameLength, '0')},
      {"a stray character", frame_with(frames::kEgiFrameLength, {{200, "2"}})}};
  for (const auto& c : egi_cases) EXPECT_FALSE(decode_egi_frame(c.text)) << c.what;
  const Case gps_cases[] = {
      {"one short", gps.substr(1)}, {"an EGI frame", egi}, {"a line feed", gps.substr(1) + "\n"}};
  for (const auto& c : gps_cases) EXPECT_FALSE(decode_gps_frame(c.text)) << c.what;
  // Frames of zeros do decode, which shows that each rejection above comes from the change made to
  // the text and not from the zeros.
  EXPECT_TRUE(decode_egi_frame(egi));
  EXPECT_TRUE(decode_gps_frame(gps));
}

// A field whose pattern is NaN or infinite, or whose finite pattern
// overflows when divided by its scale, makes the whole frame a bad one.
TEST(FrameDecoding, RejectsFramesWithAFieldThatIsNoFiniteNumber) {
  using namespace frame_layout;
  // A zero sign and eight exponent bits set; the zeros already in the frame form the fraction,
  // which makes it infinity and not NaN.
  const std::string float_inf = "0" + std::string(8, '1');
  // The exponent bits are ten ones and a zero, 2046, the highest a finite double has. The pattern
  // itself is therefore finite, and only dividing it by a scale below one takes it out of range.
  const std::string largest_double = "0" + std::string(10, '1') + "0" + std::string(20, '1');
  struct Case {
    const char* what;
    bool egi;
    const Field& field;
    std::string bits;
  };
  // All ones gives NaN at both widths, because the exponent is full and the fraction is not zero.
  // Nine ones are a set sign and a full float exponent, hence minus infinity.
  const Case cases[] = {
      {"EGI lat NaN", true, EGI_FIELDS[EGI_LAT], std::string(32, '1')},
      {"EGI speed_x +inf", true, EGI_FIELDS[EGI_SPEED_X], float_inf},
      {"EGI acc_z -inf", true, EGI_FIELDS[EGI_ACC_Z], std::string(9, '1')},
      {"GPS lon NaN", false, GPS_FIELDS[GPS_LON], std::string(32, '1')},
      {"GPS heading NaN", false, GPS_FIELDS[GPS_HEADING], std::string(16, '1')},
      {"GPS lat beyond the double range once scaled", false, GPS_FIELDS[GPS_LAT], largest_double}};
  for (const Case& c : cases) {
    const std::size_t length = c.egi ? frames::kEgiFrameLength : frames::kGpsFrameLength;
    const std::string frame = frame_with(length, {{c.field.offset, c.bits}});
    EXPECT_FALSE(c.egi ? decode_egi_frame(frame).has_value() : decode_gps_frame(frame).has_value())
        << c.what;
  }
}

// Frames built field by field with the simulator's own encoder.
template <std::size_t N>
std::string encode(const frame_layout::Field (&fields)[N], const double (&quantities)[N]) {
  std::string frame;
  // Fields are joined in table order without padding, so the result matches the decoder's offsets
  // only while the table lists them in frame order. Both arrays share N, so a missing quantity
  // does not compile.
  for (std::size_t i = 0; i < N; ++i) frame += encodeField(fields[i], quantities[i]);
  return frame;
}

// What a field keeps of a quantity: its spacing at the encoded value, back in
// the quantity's units.
double kept_resolution(const frame_layout::Field& field, double quantity) {
  const double encoded = quantity * field.scale;
  // Zero has no exponent for ilogb to return, and it is encoded exactly, so no deviation is
  // allowed.
  if (encoded == 0.0) return 0.0;
  const int exponent_bits = field.ieee_width == 64 ? 11 : 8;
  // One bit goes to the sign and 11 or 8 to the exponent; a 32-bit field cut from a double keeps
  // 32 - 1 - 11 = 20 fraction bits. The spacing is positive, so fabs matters only for a negative
  // scale.
  return std::fabs(resolution(encoded, field.length - 1 - exponent_bits) / field.scale);
}

// Index i must mean the same quantity in all three arrays. The tolerance is taken from the value
// sent, and a failure prints the field's name.
template <std::size_t N>
void expect_round_trip(const frame_layout::Field (&fields)[N], const double (&sent)[N],
                       const double (&decoded)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    EXPECT_NEAR(decoded[i], sent[i], kept_resolution(fields[i], sent[i])) << fields[i].name;
  }
}

TEST(FrameRoundTrip, EgiFieldsDecodeToWhatTheEncoderWasGiven) {
  using namespace frame_layout;
  const double cases[][EGI_FIELD_COUNT] = {
      {kStartLon, kStartLat, 0, 0, 1.5707964, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {-151.2093, -33.8688, 98425, 999, 6.2831, -30, 30, 45, -3280.84, 2000.25, -10.5, 12.5, -7.25,
       0.01},
      {179.99, 89.99, 1, 1, 0.001, 1, -1, -45, 0.05, -0.05, 3280.84, -200, 200, -0.5}};
  for (const auto& sent : cases) {
    const auto egi = decode_egi_frame(encode(EGI_FIELDS, sent));
    ASSERT_TRUE(egi);
    // The order must follow EGI_FIELDS, since expect_round_trip pairs values with fields by index
    // alone.
    const double decoded[EGI_FIELD_COUNT] = {
        egi->lon,         egi->lat,   egi->alt,   egi->speed,       egi->heading,
        egi->pitch,       egi->roll,  egi->yaw,   egi->speed_NED.x, egi->speed_NED.y,
        egi->speed_NED.z, egi->acc.x, egi->acc.y, egi->acc.z};
    expect_round_trip(EGI_FIELDS, sent, decoded);
  }
}

TEST(FrameRoundTrip, GpsFieldsDecodeToWhatTheEncoderWasGiven) {
  using namespace frame_layout;
  // The longitude of -0.0001 covers a small negative value, for which the allowed error shrinks
  // along with the value.
  const double cases[][GPS_FIELD_COUNT] = {{kStartLon, kStartLat, 0, 0, 1.5707964},
                                           {-0.0001, -89.5, 30000, 1000, 3.1},
                                           {7.676666, 45.079722, 1004, 250, 0.25}};
  for (const auto& sent : cases) {
    const auto gps = decode_gps_frame(encode(GPS_FIELDS, sent));
    ASSERT_TRUE(gps);
    const double decoded[GPS_FIELD_COUNT] = {gps->lon, gps->lat, gps->alt, gps->speed,
                                             gps->heading};
    expect_round_trip(GPS_FIELDS, sent, decoded);
  }
}

}  // namespace

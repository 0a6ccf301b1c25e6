#include "frame_decoder.h"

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
  std::string frame(length, '0');
  for (const auto& [offset, bits] : fields) frame.replace(offset, bits.size(), bits);
  return frame;
}

// Spacing of the values a field keeping `fraction_bits` of the mantissa can
// hold near `value`.
double resolution(double value, int fraction_bits) {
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
  EXPECT_LT(kStartLon - gps->lon, resolution(kStartLon, 20));
  EXPECT_LE(gps->lat, kStartLat);
  EXPECT_LT(kStartLat - gps->lat, resolution(kStartLat, 20));
  EXPECT_EQ(gps->alt, 0.0);
  EXPECT_EQ(gps->speed, 0.0);
}

TEST(GpsFrameDecoding, AltitudeSpeedAndHeading) {
  const auto gps = decode_gps_frame(frame_with(frames::kGpsFrameLength,
                                               {{64, "01000010111110100000"},     // 1000 ft
                                                {84, "0100001110000000"},         // 257 cut to 256
                                                {100, "0011100001001001"}}));     // ~pi/2
  ASSERT_TRUE(gps);
  EXPECT_EQ(gps->alt, 1000.0);
  EXPECT_EQ(gps->speed, 256.0);
  EXPECT_NEAR(gps->heading, 1.5707964, resolution(1.57, 7));
}

TEST(EgiFrameDecoding, FieldsComeBackFromTheirPatterns) {
  const auto egi = decode_egi_frame(frame_with(frames::kEgiFrameLength,
                                               {{0, "10110001011101011010001010110100"},
                                                {84, "0011111110000000"},     // speed 1
                                                {116, "0011101001110000"},    // pitch 30
                                                {132, "1011101001110000"},    // roll -30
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

TEST(EgiFrameDecoding, LeadingZeroMeansWestOrSouth) {
  const auto egi = decode_egi_frame(
      frame_with(frames::kEgiFrameLength, {{0, "00110001011101011010001010110100"}}));
  ASSERT_TRUE(egi);
  EXPECT_NEAR(egi->lon, -kStartLon, 1e-6);
}

TEST(FrameDecoding, RejectsTextsThatAreNoFrame) {
  const std::string egi(frames::kEgiFrameLength, '0');
  const std::string gps(frames::kGpsFrameLength, '1');
  struct Case {
    const char* what;
    std::string text;
  };
  const Case egi_cases[] = {{"one short", egi.substr(1)},
                            {"one long", egi + "0"},
                            {"a GPS frame", std::string(frames::kGpsFrameLength, '0')},
                            {"a stray character", frame_with(frames::kEgiFrameLength, {{200, "2"}})}};
  for (const auto& c : egi_cases) EXPECT_FALSE(decode_egi_frame(c.text)) << c.what;
  const Case gps_cases[] = {{"one short", gps.substr(1)},
                            {"an EGI frame", egi},
                            {"a line feed", gps.substr(1) + "\n"}};
  for (const auto& c : gps_cases) EXPECT_FALSE(decode_gps_frame(c.text)) << c.what;
  EXPECT_TRUE(decode_egi_frame(egi));
  EXPECT_TRUE(decode_gps_frame(gps));
}

}  // namespace

// The EGI and GPS frames: the bit encoder, the exact bit strings of known
// readings, and the placement of every field in the layout table.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstring>
#include <string>

#include "frame_layout.h"
#include "numeric_to_binary.h"
#include "simscreen_egi.h"
#include "simscreen_gps.h"
#include "test_support.h"

using namespace frame_layout;

namespace {

const std::string zeros(std::size_t n) {
  return std::string(n, '0');
}

std::string fieldText(const std::string& frame, const Field& field) {
  return frame.substr(static_cast<std::size_t>(field.offset),
                      static_cast<std::size_t>(field.length));
}

// Reads a field back as a frame reader would: pad the cut pattern, take its
// value, undo the scale.
double decodeField(const std::string& frame, const Field& field) {
  std::string bits = fieldText(frame, field);
  bits.resize(static_cast<std::size_t>(field.ieee_width), '0');
  const std::uint64_t pattern = std::stoull(bits, nullptr, 2);
  if (field.ieee_width == 64) {
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    return value / field.scale;
  }
  const auto narrow = static_cast<std::uint32_t>(pattern);
  float value;
  std::memcpy(&value, &narrow, sizeof value);
  return value / field.scale;
}

bool onlyBits(const std::string& text) {
  return text.find_first_not_of("01") == std::string::npos;
}

// The panels open "serial_EGI" and "serial_GPS" of the working directory;
// here there is no configuration, so they run without a line.
class FrameTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch;
};

}  // namespace

TEST(NumericToBinary, GivesMostSignificantBitFirstAndCutsAfterN) {
  EXPECT_EQ(numericToBinary(1.0f, 32), "00111111100000000000000000000000");
  EXPECT_EQ(numericToBinary(1.0f, 8), "00111111");
  EXPECT_EQ(numericToBinary(-2.0, 12), "110000000000");
  EXPECT_EQ(numericToBinary(1.0, 64), "0011111111110000" + zeros(48));
  EXPECT_EQ(numericToBinary(-0.0f, 32), "1" + zeros(31));
  // Out-of-range counts are clamped, never read past the value.
  EXPECT_EQ(numericToBinary(1.0f, 40), numericToBinary(1.0f, 32));
  EXPECT_EQ(numericToBinary(1.0f, 0), "");
  EXPECT_EQ(numericToBinary(1.0f, -3), "");
}

TEST(EncodeField, RoundsToFloatAndKeepsOverflowAsInfinity) {
  const Field wide = {"x", 0, 32, 32, 1.0};
  EXPECT_EQ(encodeField(wide, 1e300), numericToBinary(std::numeric_limits<float>::infinity(), 32));
  EXPECT_EQ(encodeField(wide, -1e300),
            numericToBinary(-std::numeric_limits<float>::infinity(), 32));
  EXPECT_EQ(encodeField(wide, 1.0 + 1e-12), numericToBinary(1.0f, 32));
}

TEST(FrameLayout, FieldsTileTheFramesInOrder) {
  struct Expect {
    const Field* fields;
    std::size_t count;
    int length;
  };
  for (const Expect& e :
       {Expect{EGI_FIELDS, EGI_FIELD_COUNT, 308}, Expect{GPS_FIELDS, GPS_FIELD_COUNT, 116}}) {
    int next = 0;
    for (std::size_t i = 0; i < e.count; ++i) {
      EXPECT_EQ(e.fields[i].offset, next) << e.fields[i].name;
      next += e.fields[i].length;
    }
    EXPECT_EQ(next, e.length);
  }
  EXPECT_EQ(EGI_FRAME_LENGTH, 308);
  EXPECT_EQ(GPS_FRAME_LENGTH, 116);
}

TEST_F(FrameTest, EgiFieldsOfKnownReadings) {
  SimScreen_EGI egi;
  egi.set_lon(7.676111111111111);
  egi.set_lat(45.07916666666667);
  egi.set_speed(1.0);
  egi.set_pitch(30);
  std::string frame = egi.build_frame();
  ASSERT_EQ(frame.size(), 308u);
  EXPECT_TRUE(onlyBits(frame));
  EXPECT_EQ(fieldText(frame, EGI_FIELDS[EGI_LON]), "10110001011101011010001010110100");
  EXPECT_EQ(fieldText(frame, EGI_FIELDS[EGI_SPEED]), "0011111110000000");
  EXPECT_EQ(fieldText(frame, EGI_FIELDS[EGI_PITCH]), "0011101001110000");

  // A fraction of speed is cut, never rounded up.
  egi.set_speed(1.9);
  EXPECT_EQ(fieldText(egi.build_frame(), EGI_FIELDS[EGI_SPEED]), "0011111110000000");
  egi.set_speed(0.0);
  EXPECT_EQ(fieldText(egi.build_frame(), EGI_FIELDS[EGI_SPEED]), zeros(16));
  egi.set_speed(-0.5);  // truncated to the integer 0, not to -0
  EXPECT_EQ(fieldText(egi.build_frame(), EGI_FIELDS[EGI_SPEED]), zeros(16));

  // The negative scale: positive longitude starts with '1', negative with
  // '0', and exactly 0 gives negative zero.
  egi.set_lon(-7.5);
  EXPECT_EQ(egi.build_frame()[0], '0');
  egi.set_lon(0.0);
  EXPECT_EQ(fieldText(egi.build_frame(), EGI_FIELDS[EGI_LON]), "1" + zeros(31));
}

TEST_F(FrameTest, GpsFieldsAtTheStartPosition) {
  // The main window hands the start position after its round trip through
  // decimal degrees, which turns 34 seconds into 33.99999999999977.
  const Coordinate_s lat = decToDMS_r(dmsToDec_r({45, 4, 45.0}));
  const Coordinate_s lon = decToDMS_r(dmsToDec_r({7, 40, 34.0}));
  SimScreen_GPS gps;
  gps.set_all_data(lat, lon, 0, static_cast<float>(M_PI / 2), 0.0);
  const std::string frame = gps.build_frame();
  ASSERT_EQ(frame.size(), 116u);
  EXPECT_TRUE(onlyBits(frame));
  EXPECT_EQ(fieldText(frame, GPS_FIELDS[GPS_LON]), "10111110001011101011010001010110");
  EXPECT_EQ(fieldText(frame, GPS_FIELDS[GPS_LAT]), "10111110010101101000101000100010");
  EXPECT_EQ(fieldText(frame, GPS_FIELDS[GPS_ALT]), zeros(20));
  EXPECT_EQ(fieldText(frame, GPS_FIELDS[GPS_SPEED]), zeros(16));

  EXPECT_EQ(gps.get_lat_text()->text(), "45° 4' 45''");
  EXPECT_EQ(gps.get_lon_text()->text(), "7° 40' 33''");
  EXPECT_EQ(gps.get_alt_text()->text(), "0");
  EXPECT_EQ(gps.findChild<QLineEdit*>("Speed")->text(), "0");
  EXPECT_EQ(gps.findChild<QLineEdit*>("Heading")->text(), "90");

  gps.set_alt_text(1000);
  EXPECT_EQ(fieldText(gps.build_frame(), GPS_FIELDS[GPS_ALT]), "01000010111110100000");
}

// Distinct readings in every field come back from the field the layout
// names: a swapped or shifted field shows here.
TEST_F(FrameTest, EgiFieldsDecodeToTheirReadings) {
  SimScreen_EGI egi;
  egi.set_all_data({{0, 0, 0}, {0, 0, 0}, 0}, 0.0f, 0, 0, 0, 0, 0, 0);  // velocity baseline
  egi.set_all_data({{12.0, -20.0, 3.0}, {0, 0, 0}, 0}, 1.5f, 10, -20, 33, 45.5, -7.25, 1000.0f);
  egi.set_speed(250.75);
  const std::string frame = egi.build_frame();
  const struct {
    EgiField field;
    double expected;
    double tolerance;
  } cases[] = {
      {EGI_LON, -7.25, 1e-5},         {EGI_LAT, 45.5, 1e-5},         {EGI_ALT, 1000.0, 0.5},
      {EGI_SPEED, 250.0, 1.0},        {EGI_HEADING, 1.5, 0.01},      {EGI_PITCH, 10.0, 0.1},
      {EGI_ROLL, -20.0, 0.1},         {EGI_YAW, 33.0, 0.2},          {EGI_SPEED_X, 12.0, 1e-5},
      {EGI_SPEED_Y, -20.0, 1e-5},     {EGI_SPEED_Z, 3.0, 1e-5},      {EGI_ACC_X, 12.0 / 0.015, 4.0},
      {EGI_ACC_Y, 20.0 / 0.015, 8.0}, {EGI_ACC_Z, 3.0 / 0.015, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(decodeField(frame, EGI_FIELDS[c.field]), c.expected, c.tolerance)
        << EGI_FIELDS[c.field].name;
  }
}

TEST_F(FrameTest, GpsFieldsDecodeToTheirReadings) {
  SimScreen_GPS gps;
  gps.set_all_data({45, 30, 0.0}, {-7, 15, 0.0}, 2500, 1.5f, 120.9);
  const std::string frame = gps.build_frame();
  const struct {
    GpsField field;
    double expected;
    double tolerance;
  } cases[] = {
      {GPS_LON, -7.25, 1e-4},  {GPS_LAT, 45.5, 1e-4},    {GPS_ALT, 2500.0, 2.0},
      {GPS_SPEED, 120.0, 0.5}, {GPS_HEADING, 1.5, 0.01},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(decodeField(frame, GPS_FIELDS[c.field]), c.expected, c.tolerance)
        << GPS_FIELDS[c.field].name;
  }
}

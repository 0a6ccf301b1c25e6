/*
 * Checks how EGI and GPS readings become the records sent to the display. Two fixed readings with
 * different values pass through the record builders, so an assertion on a shared quantity also
 * shows which sensor it came from. Velocity and acceleration are converted from feet to metres,
 * while angles and altitude become whole numbers.
 */
#include "frame_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

frames::EgiReading egi_reading() {
  frames::EgiReading egi{};
  egi.lat = 45.0791;
  egi.lon = 7.6761;
  egi.alt = 1200.0;
  egi.speed = 250.0;
  egi.heading = 1.5;
  egi.pitch = 10.0;
  egi.roll = -20.0;
  egi.yaw = 5.0;
  egi.speed_NED = {3.28084, -6.56168, 0.0};  // feet/s: 1 and -2 m/s
  // Divided by 3.28084 feet per metre these give 10, 0 and -1.
  egi.acc = {32.8084, 0.0, -3.28084};
  return egi;
}

frames::GpsReading gps_reading() {
  // The values fill latitude, longitude, altitude, speed and heading by position, so reordering
  // the struct's members would silently mix them up.
  return {45.08, 7.677, 1300.0, 251.0, 1.4};
}

TEST(FrameRecords, EgiRecordCarriesTheReadingInMetres) {
  const auto r = frames::egi_record(egi_reading());
  EXPECT_EQ(r.type, FACE::DF_RECORD_EGI);
  EXPECT_EQ(r.egi.pos.lat, 45.0791);
  EXPECT_EQ(r.egi.pos.lon, 7.6761);
  // The altitude keeps its number, 1200; only speed and acc are divided by the feet in a metre.
  EXPECT_EQ(r.egi.pos.alt, 1200);
  EXPECT_EQ(r.egi.att.pitch, 10);
  EXPECT_EQ(r.egi.att.roll, -20);
  EXPECT_EQ(r.egi.att.yaw, 5);
  EXPECT_FLOAT_EQ(r.egi.att.heading, 1.5f);
  EXPECT_DOUBLE_EQ(r.egi.speed.x, 1.0);
  EXPECT_DOUBLE_EQ(r.egi.speed.y, -2.0);
  EXPECT_DOUBLE_EQ(r.egi.acc.x, 10.0);
  EXPECT_DOUBLE_EQ(r.egi.acc.z, -1.0);
  EXPECT_EQ(r.egi.ac_speed, 250.0);
}

TEST(FrameRecords, GpsRecordCarriesPositionHeadingAndSpeed) {
  const auto r = frames::gps_record(gps_reading());
  EXPECT_EQ(r.type, FACE::DF_RECORD_GPS);
  EXPECT_EQ(r.gps.pos.lat, 45.08);
  EXPECT_EQ(r.gps.pos.lon, 7.677);
  EXPECT_EQ(r.gps.pos.alt, 1300);
  EXPECT_FLOAT_EQ(r.gps.att.heading, 1.4f);
  EXPECT_EQ(r.gps.ac_speed, 251.0);
}

TEST(FrameRecords, FusedRecordIsTheGpsPositionWithTheEgiMotion) {
  const auto r = frames::fused_record(egi_reading(), gps_reading());
  EXPECT_EQ(r.type, FACE::DF_RECORD_FUSED);
  // The display places its markers from the two sensor blocks.
  EXPECT_EQ(r.egi.pos.lat, 45.0791);
  EXPECT_EQ(r.gps.pos.lat, 45.08);
  EXPECT_EQ(r.df.pos.lat, 45.08);
  EXPECT_EQ(r.df.pos.lon, 7.677);
  EXPECT_EQ(r.df.pos.alt, 1300);
  EXPECT_EQ(r.df.att.pitch, 10);
  EXPECT_EQ(r.df.att.yaw, 5);
  // Heading 1.5 and speed 250 are the EGI's values; the GPS reading has 1.4 and 251, so a mix-up
  // would show.
  EXPECT_FLOAT_EQ(r.df.att.heading, 1.5f);
  EXPECT_DOUBLE_EQ(r.df.speed.y, -2.0);
  EXPECT_DOUBLE_EQ(r.df.acc.x, 10.0);
  EXPECT_EQ(r.df.ac_speed, 250.0);
}

// Converting a floating-point value that the integer type cannot hold is undefined in C++, so the
// limits must apply before the conversion. NaN becomes 0, 1e9 stops at 32767 and -1e9 at -32768,
// and an infinite altitude stops at the largest 32-bit value.
TEST(FrameRecords, PatternsThatAreNoNumberDoNotOverflowTheWholeFields) {
  auto egi = egi_reading();
  egi.pitch = std::numeric_limits<double>::quiet_NaN();
  egi.roll = 1e9;
  egi.yaw = -1e9;
  egi.alt = std::numeric_limits<double>::infinity();
  const auto r = frames::egi_record(egi);
  EXPECT_EQ(r.egi.att.pitch, 0);
  EXPECT_EQ(r.egi.att.roll, std::numeric_limits<std::int16_t>::max());
  EXPECT_EQ(r.egi.att.yaw, std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(r.egi.pos.alt, std::numeric_limits<std::int32_t>::max());
}

TEST(FrameRecords, NoSolutionRecordIsEmpty) {
  const auto r = frames::no_solution_record();
  EXPECT_EQ(r.type, FACE::DF_RECORD_NONE);
  EXPECT_EQ(r.df.pos.lat, 0.0);
}

}  // namespace

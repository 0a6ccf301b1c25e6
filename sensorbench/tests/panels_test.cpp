// The sensor panels: EGI dead reckoning and re-alignment, the texts they
// show, their frames on real pseudo-terminals, and how they carry on when
// the configuration or the device is missing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <chrono>
#include <cmath>
#include <string>

#include "frame_layout.h"
#include "simscreen_egi.h"
#include "simscreen_gps.h"
#include "test_support.h"

using namespace std::chrono_literals;
using test_lines::PtyLine;

namespace {

constexpr double START_LAT = 45.07916666666667;
constexpr double START_LON = 7.676111111111111;

QString shown(const QWidget& panel, const char* caption) {
  const auto* field = panel.findChild<QLineEdit*>(caption);
  return field ? field->text() : QString("<no field %1>").arg(caption);
}

kynematics_s moving(double north, double east, double up, double speed) {
  return {{north, east, up}, {0, 0, 0}, speed};
}

class PanelTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch;
};

}  // namespace

TEST_F(PanelTest, EgiDeadReckonsFromItsVelocitiesAndRealigns) {
  SimScreen_EGI egi;
  egi.set_all_data(moving(0, 0, 0, 0), 0.0f, 0, 0, 0, START_LAT, START_LON, 500.0f);

  // 200 steps of 100 north, 50 east, 10 up: the same path as moving the
  // position step by step.
  double lat = START_LAT, lon = START_LON;
  float climbed = 0;
  for (int i = 0; i < 200; ++i) {
    egi.set_all_data_NO_POS(moving(100, 50, 10, 30), 0.0f, 5, 0, 0);
    nedToLatLon2(&lat, &lon, 100 * 0.015, 50 * 0.015);
    climbed = static_cast<float>(climbed + static_cast<float>(0.015 * 10 * 3.28084));
  }
  EXPECT_NEAR(egi.get_lat(), lat, 1e-12);
  EXPECT_NEAR(egi.get_lon(), lon, 1e-12);
  EXPECT_GT(egi.get_lat(), START_LAT);
  EXPECT_FLOAT_EQ(egi.get_alt(), 500.0f + climbed);
  EXPECT_EQ(shown(egi, "ALT"), QString::number(500.0f + std::trunc(climbed), 'g', 6));
  EXPECT_EQ(shown(egi, "LAT"), SimScreen_EGI::double2dms_string(lat));

  // Standing again: the given position replaces the dead-reckoned one.
  egi.set_all_data(moving(0, 0, 0, 0), 0.0f, 0, 0, 0, START_LAT, START_LON, 500.0f);
  EXPECT_EQ(egi.get_lat(), START_LAT);
  EXPECT_EQ(egi.get_lon(), START_LON);
  EXPECT_EQ(egi.get_alt(), 500.0f);
  EXPECT_EQ(shown(egi, "LAT"), "45° 4' 45''");
}

TEST_F(PanelTest, EgiShowsVelocitiesAndAccelerationsByTheirRules) {
  SimScreen_EGI egi;
  const struct {
    double before, after;
    const char* speed_text;
    const char* acc_text;
  } cases[] = {
      {0.0, 0.05, "0", "3.33"},                                   // small velocity reads 0
      {0.0, 0.1, "0.1", "6.67"},       {-3.0, 3.0, "3", "0.00"},  // magnitudes compared, not signs
      {3.0, 3.0001, "3.0001", "0.00"},  // 0.00667 is below the display floor
      {3.0, 4.5, "4.5", "100.00"},     {4.5, -3.0, "-3", "-100.00"},
  };
  for (const auto& c : cases) {
    egi.set_speed_NED({c.before, 0, 0});
    egi.set_speed_NED({c.after, 0, c.after});
    EXPECT_EQ(shown(egi, "Speed X"), c.speed_text) << c.before << " -> " << c.after;
    EXPECT_EQ(shown(egi, "Accel X"), c.acc_text) << c.before << " -> " << c.after;
    EXPECT_EQ(shown(egi, "Speed Z"), c.speed_text);
    EXPECT_EQ(egi.get_speed_NED().x, c.after);
  }

  egi.set_all_data(moving(0, 0, 0, 250.9), static_cast<float>(M_PI / 2), 30, -15, 44, -12.5, 7.5,
                   0);
  EXPECT_EQ(shown(egi, "Speed"), "250");
  EXPECT_EQ(shown(egi, "Heading"), "90");
  EXPECT_EQ(shown(egi, "Pitch"), "30");
  EXPECT_EQ(shown(egi, "Roll"), "-15");
  EXPECT_EQ(shown(egi, "Yaw"), "44");
  EXPECT_EQ(shown(egi, "LAT"), "-12° 30' 0''");
  EXPECT_EQ(shown(egi, "ALT"), "0");
}

TEST_F(PanelTest, GpsTruncatesWhatItShows) {
  SimScreen_GPS gps;
  gps.set_all_data({45, 4, 59.9}, {-7, 40, 12.5}, 1234, 3.0f, 99.99);
  EXPECT_EQ(gps.get_lat_text()->text(), "45° 4' 59''");
  EXPECT_EQ(gps.get_lon_text()->text(), "-7° 40' 12''");
  EXPECT_EQ(gps.get_alt_text()->text(), "1234");
  EXPECT_EQ(shown(gps, "Speed"), "99");
  EXPECT_EQ(shown(gps, "Heading"), "171");  // 171.887 degrees
  EXPECT_EQ(gps.get_speed(), 99.99);
}

// The GPS panel is handed a coordinate as the flight model holds it (the
// sign on the minutes and seconds between -1 and 0 degrees), the EGI panel
// the decimal angle: one position reads the same on both, one "-" in front.
TEST_F(PanelTest, BothPanelsShowAPositionAlike) {
  SimScreen_EGI egi;
  SimScreen_GPS gps;
  const struct {
    Coordinate_s held;
    double decimal;
    const char* text;
  } cases[] = {
      {{0, -30, 0.0}, -0.5, "-0° 30' 0''"},    {{0, 0, -33.875}, -33.875 / 3600, "-0° 0' 33''"},
      {{-12, 30, 0.0}, -12.5, "-12° 30' 0''"}, {{0, 15, 0.0}, 0.25, "0° 15' 0''"},
      {{0, 0, 0.0}, -0.0, "0° 0' 0''"},
  };
  for (const auto& c : cases) {
    gps.set_all_data(c.held, c.held, 0, 0.0f, 0.0);
    egi.set_all_data(moving(0, 0, 0, 0), 0.0f, 0, 0, 0, c.decimal, c.decimal, 0.0f);
    EXPECT_EQ(gps.get_lat_text()->text(), c.text);
    EXPECT_EQ(gps.get_lon_text()->text(), c.text);
    EXPECT_EQ(shown(egi, "LAT"), c.text);
    EXPECT_EQ(shown(egi, "LON"), c.text);
  }
}

TEST_F(PanelTest, SwitchingTogglesAndReportsTheNewState) {
  SimScreen_EGI egi;
  SimScreen_GPS gps;
  EXPECT_TRUE(egi.get_status());
  EXPECT_FALSE(egi.switch_status());
  EXPECT_FALSE(egi.get_status());
  EXPECT_TRUE(egi.switch_status());
  EXPECT_TRUE(gps.get_status());
  EXPECT_FALSE(gps.switch_status());
  EXPECT_TRUE(gps.switch_status());
}

// Both panels on their own pseudo-terminal: the far end reads exactly the
// frames the panels built, and a switched-off sensor writes nothing.
TEST_F(PanelTest, PanelsWriteTheirFramesToTheirLines) {
  PtyLine egiLine, gpsLine;
  scratch.writeConfig("serial_EGI", egiLine.slaveName(), 230400);
  scratch.writeConfig("serial_GPS", gpsLine.slaveName(), 115200);
  SimScreen_EGI egi;
  SimScreen_GPS gps;
  EXPECT_GE(egi.line().connectionHandle(), 0);
  EXPECT_GE(gps.line().connectionHandle(), 0);

  egi.set_all_data(moving(10, 0, 0, 12), 1.0f, 3, 4, 5, START_LAT, START_LON, 100.0f);
  gps.set_all_data({45, 4, 45.0}, {7, 40, 34.0}, 100, 1.0f, 12.0);
  const std::string egiFirst = egi.build_frame();
  gps.send_data();
  egi.send_data();
  egi.set_all_data_NO_POS(moving(20, 0, 0, 13), 1.0f, 3, 4, 5);
  egi.send_data();
  const std::string gpsFrame = gps.build_frame();
  const std::string egiFrames = egiFirst + egi.build_frame();
  EXPECT_EQ(gpsLine.readAtLeast(gpsFrame.size(), 1s), gpsFrame);
  EXPECT_EQ(egiLine.readAtLeast(egiFrames.size(), 1s), egiFrames);

  ASSERT_FALSE(egi.switch_status());
  ASSERT_FALSE(gps.switch_status());
  for (int i = 0; i < 3; ++i) {
    egi.send_data();
    gps.send_data();
  }
  EXPECT_EQ(egiLine.readAtLeast(1, 50ms), "");
  EXPECT_EQ(gpsLine.readAtLeast(1, 50ms), "");

  // Back on: the next tick writes the current readings.
  ASSERT_TRUE(egi.switch_status());
  egi.send_data();
  EXPECT_EQ(egiLine.readAtLeast(308, 1s), egi.build_frame());
}

// Nobody reads the far end: the line fills up, and the panel drops frames
// instead of blocking the GUI thread. When reading resumes the stream still
// consists of whole frames.
TEST_F(PanelTest, FullLineDropsWholeFramesInsteadOfBlocking) {
  PtyLine line;
  scratch.writeConfig("serial_EGI", line.slaveName(), 230400);
  SimScreen_EGI egi;
  egi.set_all_data(moving(10, 0, 0, 12), 1.0f, 3, 4, 5, START_LAT, START_LON, 100.0f);
  const std::string frame = egi.build_frame();
  for (int i = 0; i < 2000; ++i) egi.send_data();  // about 600 kB offered

  const std::string received = line.drain();
  ASSERT_FALSE(received.empty());
  EXPECT_LT(received.size(), 2000u * frame.size());
  EXPECT_EQ(received.size() % frame.size(), 0u);
  EXPECT_EQ(received.substr(0, frame.size()), frame);
  EXPECT_EQ(received.substr(received.size() - frame.size()), frame);

  egi.send_data();
  EXPECT_EQ(line.readAtLeast(frame.size(), 1s), frame);
}

TEST_F(PanelTest, WithoutConfigurationThePanelsReportAndCarryOn) {
  ::testing::internal::CaptureStderr();
  {
    SimScreen_EGI egi;
    SimScreen_GPS gps;
    egi.set_all_data(moving(1, 2, 3, 4), 0.5f, 1, 2, 3, START_LAT, START_LON, 10.0f);
    egi.set_all_data_NO_POS(moving(1, 2, 3, 4), 0.5f, 1, 2, 3);
    gps.set_all_data({1, 2, 3.0}, {4, 5, 6.0}, 7, 0.5f, 8.0);
    egi.send_data();
    gps.send_data();
    EXPECT_EQ(egi.line().connectionHandle(), -1);
    EXPECT_EQ(shown(egi, "Speed"), "4");
    EXPECT_EQ(gps.get_alt_text()->text(), "7");
    EXPECT_EQ(egi.build_frame().size(), 308u);
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("No Initialization possible!!\n"), std::string::npos) << errors;
  EXPECT_NE(errors.find("No Opening possible!!\n"), std::string::npos) << errors;
}

TEST_F(PanelTest, MissingDeviceIsReportedOnlyAtOpening) {
  scratch.writeConfig("serial_GPS", scratch.path() + "/no-such-tty", 115200);
  ::testing::internal::CaptureStderr();
  {
    SimScreen_GPS gps;
    gps.set_speed(42.0);
    gps.send_data();
    EXPECT_EQ(shown(gps, "Speed"), "42");
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors.find("No Initialization possible!!"), std::string::npos) << errors;
  EXPECT_NE(errors.find("No Opening possible!!\n"), std::string::npos) << errors;
}

TEST(SensorConnection, NamesEndInTheSensorsBaseName) {
  const std::string egi = sensorConnectionName("serial_EGI");
  EXPECT_EQ(egi.substr(egi.size() - 10), "serial_EGI");
  EXPECT_TRUE(egi.size() == 10 || egi[egi.size() - 11] == '/') << egi;
}

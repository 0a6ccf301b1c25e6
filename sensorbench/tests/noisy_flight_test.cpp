// The scripted flight of a build with noise (amplitude 0.5). Each moving
// tick draws ten terms from rand, nine by the flight model and then one by
// the EGI for its altitude, and the EGI sums its altitude step in float64
// before rounding it to float32: with noise that differs from a float32 sum.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>
#include <memory>

#include "mainwindow.h"
#include "pty_lines.h"
#include "scripted_flight.h"
#include "sensor_line.h"

namespace {

TEST(NoisyFlight, ScriptedFlightGivesTheseFramesBitForBit) {
  if (sensorConnectionName("serial_GPS") != "serial_GPS")
    GTEST_SKIP() << "the build names a serial directory; the test cannot place the lines";
  test_lines::SensorLinesDir lines;
  std::unique_ptr<MainWindow> window;
  {
    test_lines::WorkingDirectory cwd(lines.path());
    window = std::make_unique<MainWindow>();
  }
  window->findChild<QTimer*>("sim_timer")->stop();
  std::srand(1);  // the program never seeds: rand starts as seeded with 1

  const scripted_flight::Outcome flown = scripted_flight::fly(*window);
  const std::string gps_frame =
      "10111110001011111001001010110101"  // lon
      "10111110010101101010000100011110"  // lat
      "01000001011001100000"              // alt
      "0100001100010100"                  // speed
      "0011100001000000";                 // heading
  const std::string egi_frame =
      "10101101010110111011111100000100"  // lon
      "10101010010001011010010010000010"  // lat
      "01000001101001011011"              // alt
      "0100001100010100"                  // speed
      "0011100001000000"                  // heading
      "1011100010000000"                  // pitch
      "1011100110100000"                  // roll
      "0011100010000000"                  // yaw
      "00111001000001010100110110011000"  // speed_x
      "00111010111100001101000010011011"  // speed_y
      "10111000100000011101011011101110"  // speed_z
      "1011111000001010"                  // acc_x
      "1011110101111101"                  // acc_y
      "1011111000011100";                 // acc_z
  EXPECT_EQ(flown.gps_frame, gps_frame);
  EXPECT_EQ(flown.egi_frame, egi_frame);
  EXPECT_EQ(flown.speed, 0x1.267754a5c4618p+7);
  EXPECT_EQ(flown.alt_state, 0x1.16c332fca86ap+5);
  EXPECT_EQ(flown.egi_alt, 0x1.4b699p+7f);
  EXPECT_EQ(flown.every_tick, 0x7e638839d019dba1ULL);
}

}  // namespace

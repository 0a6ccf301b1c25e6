// The real sensorbench program, started as a process in a directory whose
// configuration files name pseudo-terminals; the test reads the far ends.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "frame_decoder.h"
#include "pty_lines.h"
#include "sensorbench_process.h"
#include "sensor_line.h"

namespace {

using namespace std::chrono_literals;
using test_lines::PtyLine;
using test_lines::SensorLinesDir;

constexpr std::size_t GPS_LENGTH = 116;
constexpr std::size_t EGI_LENGTH = 308;
// Start-up under the sanitizers or a loaded machine can take a while.
constexpr auto STARTUP = 15s;

const std::string GPS_START_FRAME =
    "10111110001011101011010001010110"  // lon
    "10111110010101101000101000100010"  // lat
    + std::string(36, '0')              // alt, speed
    + "0011100001001001";               // heading pi/2

// Everything both lines deliver during span.
struct LineCapture {
  std::string gps, egi;
};

LineCapture capture(const SensorLinesDir& lines, std::chrono::milliseconds span) {
  LineCapture got;
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    pollfd p[2] = {{lines.gps().master(), POLLIN, 0}, {lines.egi().master(), POLLIN, 0}};
    poll(p, 2, 5);
    got.gps += lines.gps().drain();
    got.egi += lines.egi().drain();
  }
  return got;
}

std::string repeated(const std::string& frame, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += frame;
  return all;
}

class SensorbenchEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (sensorConnectionName("serial_GPS") != "serial_GPS")
      GTEST_SKIP() << "the build names a serial directory; the test cannot place the lines";
  }
};

TEST_F(SensorbenchEndToEnd, WritesTheStartFramesEveryFifteenMilliseconds) {
  SensorLinesDir lines;
  SensorbenchProcess program(lines.path());

  const std::string gps = lines.gps().readAtLeast(GPS_LENGTH, STARTUP);
  ASSERT_GE(gps.size(), GPS_LENGTH) << program.text();
  EXPECT_EQ(gps.substr(0, GPS_LENGTH), GPS_START_FRAME);

  const std::string egi = lines.egi().readAtLeast(EGI_LENGTH, 2s);
  ASSERT_GE(egi.size(), EGI_LENGTH);
  const std::string first_egi = egi.substr(0, EGI_LENGTH);
  EXPECT_EQ(first_egi.substr(0, 64),
            "10110001011101011010001010110100"    // lon
            "10110010101101000101000100010001");  // lat
  const auto reading = frames::decode_egi_frame(first_egi);
  ASSERT_TRUE(reading);
  EXPECT_NEAR(reading->lat, 45.07916666666667, 1e-5);
  EXPECT_NEAR(reading->lon, 7.676111111111111, 1e-5);
  EXPECT_EQ(reading->alt, 0.0);
  EXPECT_EQ(reading->speed, 0.0);
  EXPECT_NEAR(reading->heading, 1.5707963, 1e-3);
  EXPECT_EQ(reading->pitch, 0.0);
  EXPECT_EQ(reading->speed_NED.y, 0.0);

  // The aircraft stands, so every later frame repeats the first one whole.
  const auto span = 750ms;
  LineCapture later = capture(lines, span);
  later.gps = gps.substr(GPS_LENGTH) + later.gps;
  later.egi = egi.substr(EGI_LENGTH) + later.egi;
  const std::size_t gps_frames = later.gps.size() / GPS_LENGTH;
  const std::size_t egi_frames = later.egi.size() / EGI_LENGTH;
  EXPECT_EQ(later.gps.substr(0, gps_frames * GPS_LENGTH), repeated(GPS_START_FRAME, gps_frames));
  EXPECT_EQ(later.egi.substr(0, egi_frames * EGI_LENGTH), repeated(first_egi, egi_frames));

  // 750 ms hold 50 ticks; allow for a loaded machine, but not for a second
  // frame per tick or a slow timer.
  EXPECT_GE(gps_frames, 25u);
  EXPECT_LE(gps_frames, 60u);
  EXPECT_GE(egi_frames, 25u);
  EXPECT_LE(egi_frames, 60u);
  EXPECT_TRUE(program.running());
}

TEST_F(SensorbenchEndToEnd, KeepsFlyingWhenNobodyReadsTheLines) {
  SensorLinesDir lines;
  SensorbenchProcess program(lines.path());
  ASSERT_GE(lines.gps().readAtLeast(GPS_LENGTH, STARTUP).size(), GPS_LENGTH);

  // The lines fill up within a second while nobody reads them.
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(program.running());
  lines.gps().drain();
  lines.egi().drain();

  // Once read again, the lines carry fresh frames at the usual rate.
  const LineCapture resumed = capture(lines, 500ms);
  EXPECT_GE(resumed.gps.size() / GPS_LENGTH, 10u);
  EXPECT_GE(resumed.egi.size() / EGI_LENGTH, 10u);
  EXPECT_TRUE(program.running());
}

struct BadLineCase {
  const char* name;
  const char* config;  // nullptr: no configuration file
  bool initializes;
};

void PrintTo(const BadLineCase& c, std::ostream* os) {
  *os << c.name;
}

class SensorbenchBadLines : public SensorbenchEndToEnd,
                            public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(SensorbenchBadLines, PrintsWhyAndKeepsRunning) {
  const BadLineCase& c = GetParam();
  char pattern[] = "/tmp/sensorbench-bad-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  const std::string dir = pattern;
  if (c.config) {
    for (const char* name : {"/serial_EGI_config.cfg", "/serial_GPS_config.cfg"})
      std::ofstream(dir + name) << c.config;
  }
  {
    SensorbenchProcess program(dir);
    EXPECT_TRUE(program.waitForOutput("No Opening possible!!", STARTUP)) << program.text();
    EXPECT_EQ(program.text().find("No Initialization possible!!") != std::string::npos,
              !c.initializes)
        << program.text();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(program.running()) << program.text();
  }
  for (const char* name : {"/serial_EGI_config.cfg", "/serial_GPS_config.cfg"})
    std::remove((dir + name).c_str());
  rmdir(dir.c_str());
}

const BadLineCase BAD_LINES[] = {
    {"NoConfigurationFile", nullptr, false},
    {"NoSuchDevice", "deviceName=/nonexistent/tty\n", true},
};

INSTANTIATE_TEST_SUITE_P(Lines, SensorbenchBadLines, ::testing::ValuesIn(BAD_LINES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

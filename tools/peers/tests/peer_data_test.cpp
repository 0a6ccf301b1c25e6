// What the peers serve and how they are told: the scripted flight, record
// files and the command-line options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "peer_options.h"
#include "record_file.h"
#include "scripted_flight.h"

namespace {

TEST(ScriptedFlight, CyclesThroughTheRecordTypesAndFliesOn) {
  peers::ScriptedFlight flight(0.1);
  std::vector<FACE::DF2navpanel_message_s> records;
  for (int i = 0; i < 100; ++i) records.push_back(flight.next());

  for (int i = 0; i < 100; ++i) {
    const std::uint32_t expected = (i % 50 == 49) ? 3u : static_cast<std::uint32_t>((i % 50) % 3);
    EXPECT_EQ(records[i].type, expected) << i;
  }
  // 9.9 s at 120 m/s along a circle of 5 km: a chord of about 1.19 km.
  const FACE::pos_s& first = records[0].df.pos;
  const FACE::pos_s& last = records[99].df.pos;
  const double north = (last.lat - first.lat) * 111320.0;
  const double east = (last.lon - first.lon) * 111320.0 * std::cos(first.lat * M_PI / 180);
  EXPECT_NEAR(std::hypot(north, east), 99 * 0.1 * 120.0, 20.0);
  // The velocity points along the heading.
  const FACE::EGI_data_s& solution = records[99].df;
  EXPECT_NEAR(std::remainder(std::atan2(solution.speed.y, solution.speed.x) - solution.att.heading,
                             2 * M_PI),
              0.0, 1e-6);
  // The sensors' fixes sit apart, so that the map's markers do.
  EXPECT_GT(records[0].egi.pos.lat, records[0].df.pos.lat);
  EXPECT_LT(records[0].gps.pos.lon, records[0].df.pos.lon);
}

// The display's first map square, reference point 45.0 N 7.6 E, shows the
// aircraft from 7.6 to 7.8 E (past 7.8 the reference steps east and the
// aircraft is drawn off the map) and, in a map some 300 pixels high, from
// about 44.8 to 45.2 N. Ten laps at 10 records per second: every fix of
// every record stays well inside, and each lap ends where it began.
TEST(ScriptedFlight, FliesAClosedCircuitInsideTheFirstMapSquare) {
  const double step = 0.1;
  peers::ScriptedFlight flight(step);
  const auto records_per_lap =
      static_cast<long>(std::lround(peers::ScriptedFlight::kLapSeconds / step));
  const FACE::DF2navpanel_message_s start = flight.next();
  double west = 180, east = -180, south = 90, north = -90;
  for (long i = 1; i <= 10 * records_per_lap; ++i) {
    const FACE::DF2navpanel_message_s record = flight.next();
    for (const FACE::pos_s& fix : {record.df.pos, record.egi.pos, record.gps.pos}) {
      west = std::min(west, fix.lon);
      east = std::max(east, fix.lon);
      south = std::min(south, fix.lat);
      north = std::max(north, fix.lat);
    }
    if (i % records_per_lap == 0) {
      EXPECT_NEAR(record.df.pos.lat, start.df.pos.lat, 0.001) << "lap " << i / records_per_lap;
      EXPECT_NEAR(record.df.pos.lon, start.df.pos.lon, 0.001) << "lap " << i / records_per_lap;
    }
  }
  EXPECT_GT(west, 7.62);
  EXPECT_LT(east, 7.78);
  EXPECT_GT(south, 44.9);
  EXPECT_LT(north, 45.1);
  // And it does fly around: the circle spans most of a tenth of a degree.
  EXPECT_GT(north - south, 0.09);
}

class RecordFile : public testing::Test {
 protected:
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_ = testing::TempDir() + "records_" +
                      testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
};

TEST_F(RecordFile, RoundTripKeepsEveryByte) {
  peers::ScriptedFlight flight(0.02);
  std::vector<FACE::DF2navpanel_message_s> written;
  for (int i = 0; i < 3; ++i) written.push_back(flight.next());
  std::string error;
  ASSERT_TRUE(peers::write_record_file(path_, written, error)) << error;

  std::vector<FACE::DF2navpanel_message_s> read;
  ASSERT_TRUE(peers::read_record_file(path_, read, error)) << error;
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(std::memcmp(read.data(), written.data(), 3 * sizeof(written[0])), 0);
}

TEST_F(RecordFile, PartOfARecordIsRefused) {
  std::ofstream(path_, std::ios::binary) << std::string(300, 'x');
  std::vector<FACE::DF2navpanel_message_s> read(1);
  std::string error;
  EXPECT_FALSE(peers::read_record_file(path_, read, error));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(error, path_ + ": 300 bytes is not a whole number of 272-byte records");
}

TEST_F(RecordFile, MissingFileIsNamed) {
  std::vector<FACE::DF2navpanel_message_s> read;
  std::string error;
  EXPECT_FALSE(peers::read_record_file(path_, read, error));
  EXPECT_EQ(error, path_ + ": No such file or directory");
}

TEST(PeerOptions, ValuesDefaultsAndErrors) {
  const struct {
    std::vector<const char*> args;
    double rate;
    std::string error;
  } cases[] = {
      {{}, 50, ""},
      {{"--rate", "20"}, 20, ""},
      {{"--rate", "100"}, 100, ""},
      {{"--rate", "101"}, 50, "--rate 101: expected a number from 0.001 to 100"},
      {{"--rate", "fast"}, 50, "--rate fast: expected a number from 0.001 to 100"},
      {{"--rate", "2x"}, 50, "--rate 2x: expected a number from 0.001 to 100"},
      {{"--rate"}, 50, "option --rate needs a value"},
      {{"--speed", "3"}, 50, "unknown option --speed"},
      {{"rate", "3"}, 50, "unknown option rate"},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("df_peer")};
    for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
    peers::PeerOptions options(static_cast<int>(argv.size()), argv.data(),
                               {{"rate", "records per second"}});
    EXPECT_EQ(options.number("rate", 50, 0.001, 100), c.rate) << c.error;
    EXPECT_EQ(options.error(), c.error);
  }
}

}  // namespace

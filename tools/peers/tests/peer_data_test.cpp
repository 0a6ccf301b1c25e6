// What the peers serve and how they are told: the scripted flight, record
// files and the command-line options.
#include <gtest/gtest.h>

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
  // 10 s at 120 m/s is about 1.2 km.
  const double lat0 = peers::ScriptedFlight::kStartLat;
  const double lon0 = peers::ScriptedFlight::kStartLon;
  EXPECT_DOUBLE_EQ(records[0].df.pos.lat, lat0);
  EXPECT_DOUBLE_EQ(records[0].df.pos.lon, lon0);
  const double north = (records[99].df.pos.lat - lat0) * 111320.0;
  const double east = (records[99].df.pos.lon - lon0) * 111320.0 * std::cos(lat0 * M_PI / 180);
  EXPECT_NEAR(std::hypot(north, east), 99 * 0.1 * 120.0, 20.0);
  // The velocity points along the heading.
  const FACE::EGI_data_s& last = records[99].df;
  EXPECT_NEAR(std::atan2(last.speed.y, last.speed.x), last.att.heading, 1e-6);
  // The sensors' fixes sit apart, so that the map's markers do.
  EXPECT_GT(records[0].egi.pos.lat, records[0].df.pos.lat);
  EXPECT_LT(records[0].gps.pos.lon, records[0].df.pos.lon);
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

// The feeder as a process: the test writes frames into two pseudo-terminals
// as the simulator does, and plays the cockpit display on the two TCP links.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DF_utils.h"
#include "child_process.h"
#include "frame_layout.h"
#include "numeric_to_binary.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kLat = 45.07916666666667;
constexpr double kLon = 7.676111111111111;

// What the EGI frames carry as latitude: the start position, the largest
// float pattern (some -7.3e47 degrees once scaled), or a NaN pattern.
enum class EgiLatitude { kStart, kHuge, kNoNumber };

std::string egi_frame(EgiLatitude latitude = EgiLatitude::kStart) {
  using namespace frame_layout;
  const double values[EGI_FIELD_COUNT] = {kLon, kLat,    500, 120, 1.5707964, 3, -4,
                                          2,    328.084, 0,   0,   0,         0, 0};
  std::string frame;
  for (std::size_t i = 0; i < EGI_FIELD_COUNT; ++i) frame += encodeField(EGI_FIELDS[i], values[i]);
  const Field& lat = EGI_FIELDS[EGI_LAT];
  const std::string largest_float = "0" + std::string(7, '1') + "0" + std::string(23, '1');
  if (latitude == EgiLatitude::kHuge) frame.replace(lat.offset, lat.length, largest_float);
  if (latitude == EgiLatitude::kNoNumber)
    frame.replace(lat.offset, lat.length, std::string(32, '1'));
  return frame;
}

std::string gps_frame() {
  using namespace frame_layout;
  const double values[GPS_FIELD_COUNT] = {kLon, kLat, 500, 120, 1.5707964};
  std::string frame;
  for (std::size_t i = 0; i < GPS_FIELD_COUNT; ++i) frame += encodeField(GPS_FIELDS[i], values[i]);
  return frame;
}

// One end of a pseudo-terminal pair; the feeder opens the other by name.
struct Pty {
  int master = -1;
  int slave = -1;
  std::string name;
  Pty() {
    char buffer[256] = {};
    if (::openpty(&master, &slave, buffer, nullptr, nullptr) == 0) {
      name = buffer;
      ::fcntl(master, F_SETFD, FD_CLOEXEC);
      ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    }
  }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
};

class ChainFeeder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(egi_line_.name.empty());
    ASSERT_FALSE(gps_line_.name.empty());
    writer_ = std::thread([this] { write_frames(); });

    // Health reports every 100 ms instead of the display's 5 s poll.
    feeder_ = std::make_unique<ChildProcess>(
        dir_, "chain_feeder", CHAIN_FEEDER,
        std::vector<std::string>{"--health-every", "100", egi_line_.name, gps_line_.name});
    ASSERT_TRUE(connect(df_, FACE::DF_PORT));
    ASSERT_TRUE(connect(hm_, FACE::HM_PORT));
    const timeval limit{2, 0};  // a silent feeder fails the test instead of hanging it
    ::setsockopt(df_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  }

  void TearDown() override {
    feeder_.reset();
    writing_ = false;
    if (writer_.joinable()) writer_.join();
    if (df_ >= 0) ::close(df_);
    if (hm_ >= 0) ::close(hm_);
    std::filesystem::remove_all(dir_);
  }

  // Ends the feeder as the demo does; returns its exit status.
  int stop_feeder() { return feeder_->stop(); }

  std::string feeder_output() const { return feeder_->output(); }

  static bool connect(int& socket, std::int32_t port) {
    const auto deadline = Clock::now() + 3s;
    FACE::RETURN_CODE_TYPE rc = FACE::CONNECTION_CLOSED;
    while (rc != FACE::NO_ERROR && Clock::now() < deadline) {
      FACE::connect_CLIENT(socket, port, rc);
      if (rc != FACE::NO_ERROR) std::this_thread::sleep_for(5ms);
    }
    return rc == FACE::NO_ERROR;
  }

  // The simulator's 15 ms tick: the GPS frame, then the EGI frame.
  void write_frames() {
    const std::string gps = gps_frame();
    while (writing_) {
      const std::string egi = egi_frame(egi_latitude_);
      if (gps_on_) (void)!::write(gps_line_.master, gps.data(), gps.size());
      if (egi_on_) (void)!::write(egi_line_.master, egi.data(), egi.size());
      std::this_thread::sleep_for(15ms);
    }
  }

  FACE::DF2navpanel_message_s next_record() {
    FACE::DF2navpanel_message_s record{};
    FACE::RETURN_CODE_TYPE rc;
    FACE::recv_msg(df_, &record, rc);
    EXPECT_EQ(rc, FACE::NO_ERROR);
    return record;
  }

  // Reads records until `run` in a row are all of the given kinds.
  bool records_settle_to(const std::set<std::uint32_t>& kinds, int run = 15) {
    const auto deadline = Clock::now() + 3s;
    int in_a_row = 0;
    while (in_a_row < run && Clock::now() < deadline) {
      in_a_row = kinds.count(next_record().type) ? in_a_row + 1 : 0;
    }
    return in_a_row == run;
  }

  // Health records come only when the health changes; waits for one that
  // matches, reading DF records meanwhile so that the feeder keeps going.
  bool health_becomes(std::int16_t df, std::int16_t egi, std::int16_t gps) {
    const auto deadline = Clock::now() + 3s;
    while (Clock::now() < deadline) {
      pollfd pfd{hm_, POLLIN, 0};
      if (::poll(&pfd, 1, 0) == 1) {
        FACE::HM_APP_s health{};
        if (::recv(hm_, &health, sizeof health, MSG_WAITALL) != sizeof health) return false;
        const auto alive = [](std::int16_t s) { return s == 0 ? 0 : 1; };
        if (alive(health.df_status) == df && alive(health.egi_status) == egi &&
            alive(health.gps_status) == gps) {
          return true;
        }
      }
      next_record();
    }
    return false;
  }

  Pty egi_line_;
  Pty gps_line_;
  std::atomic<bool> writing_{true};
  std::atomic<bool> egi_on_{true};
  std::atomic<bool> gps_on_{true};
  std::atomic<EgiLatitude> egi_latitude_{EgiLatitude::kStart};
  std::thread writer_;
  std::string dir_ = scratch_directory();
  std::unique_ptr<ChildProcess> feeder_;
  int df_ = -1;
  int hm_ = -1;
};

// Both sensors deliver: every record is the fused one, which carries both
// sensors' blocks and the GPS position with the EGI's motion.
TEST_F(ChainFeeder, SendsTheFusedSolutionWhileBothSensorsDeliver) {
  ASSERT_TRUE(records_settle_to({FACE::DF_RECORD_FUSED}));
  const auto record = next_record();
  ASSERT_EQ(record.type, FACE::DF_RECORD_FUSED);
  EXPECT_NEAR(record.egi.pos.lat, kLat, 1e-6);
  EXPECT_NEAR(record.egi.pos.lon, kLon, 1e-6);
  EXPECT_EQ(record.egi.att.roll, -4);
  EXPECT_NEAR(record.egi.speed.x, 100.0, 1e-3);  // 328.084 ft/s
  EXPECT_NEAR(record.gps.pos.lat, kLat, 1e-4);
  EXPECT_EQ(record.gps.pos.alt, 500);
  EXPECT_EQ(record.gps.ac_speed, 120.0);
  EXPECT_EQ(record.df.pos.lat, record.gps.pos.lat);
  EXPECT_EQ(record.df.pos.alt, record.gps.pos.alt);
  EXPECT_EQ(record.df.speed.x, record.egi.speed.x);
  EXPECT_EQ(record.df.att.roll, record.egi.att.roll);
  EXPECT_TRUE(health_becomes(0, 0, 0));
}

TEST_F(ChainFeeder, ASensorSwitchedOffIsReportedDeadAndLeavesTheRecords) {
  ASSERT_TRUE(health_becomes(0, 0, 0));
  EXPECT_TRUE(records_settle_to({FACE::DF_RECORD_FUSED}));
  egi_on_ = false;
  EXPECT_TRUE(health_becomes(0, 1, 0));
  EXPECT_TRUE(records_settle_to({FACE::DF_RECORD_GPS}));
  gps_on_ = false;
  EXPECT_TRUE(health_becomes(0, 1, 1));
  EXPECT_TRUE(records_settle_to({FACE::DF_RECORD_NONE}, 5));
  egi_on_ = true;
  EXPECT_TRUE(health_becomes(0, 0, 1));
  EXPECT_TRUE(records_settle_to({FACE::DF_RECORD_EGI}));
}

TEST_F(ChainFeeder, AKillRequestStopsWhatItNames) {
  ASSERT_TRUE(health_becomes(0, 0, 0));
  FACE::RETURN_CODE_TYPE rc;
  FACE::send_kill_msg(hm_, FACE::HM_KILL_s{FACE::HM_APP_DF}, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  EXPECT_TRUE(health_becomes(1, 0, 0));
  EXPECT_TRUE(records_settle_to({FACE::DF_RECORD_EGI}, 30));
  FACE::send_kill_msg(hm_, FACE::HM_KILL_s{FACE::HM_APP_GPS}, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  EXPECT_TRUE(health_becomes(1, 0, 1));
  EXPECT_TRUE(records_settle_to({FACE::DF_RECORD_EGI}));
}

// A latitude too large for whole degrees is passed on and printed as its
// number; a frame whose latitude is no number is a bad frame, and without
// good frames the EGI counts as gone.
TEST_F(ChainFeeder, FramesWithAValueThatIsNoNumberAreBadFramesAndNotPassedOn) {
  ASSERT_TRUE(records_settle_to({FACE::DF_RECORD_FUSED}));
  egi_latitude_ = EgiLatitude::kHuge;
  const auto deadline = Clock::now() + 3s;
  bool huge_seen = false;
  while (!huge_seen && Clock::now() < deadline) huge_seen = next_record().egi.pos.lat < -7e47;
  EXPECT_TRUE(huge_seen);

  egi_latitude_ = EgiLatitude::kNoNumber;
  EXPECT_TRUE(health_becomes(0, 1, 0));
  EXPECT_TRUE(records_settle_to({FACE::DF_RECORD_GPS}));
  EXPECT_EQ(stop_feeder(), 0);
  const std::string out = feeder_output();
  EXPECT_NE(out.find("EGI end -7.30751e+47, 7° 40' 34.00'' E, 500 ft"), std::string::npos) << out;
  const std::size_t bad = out.find("bad frames: EGI ");
  ASSERT_NE(bad, std::string::npos) << out;
  EXPECT_GT(std::atoi(out.c_str() + bad + 16), 20) << out;
  EXPECT_NE(out.find(", GPS 0\n", bad), std::string::npos) << out;
}

TEST_F(ChainFeeder, PrintsASummaryWhenStopped) {
  for (int i = 0; i < 10; ++i) next_record();
  EXPECT_EQ(stop_feeder(), 0);
  const std::string out = feeder_output();
  EXPECT_NE(out.find("navpanel connected"), std::string::npos) << out;
  EXPECT_NE(out.find("frames read: EGI "), std::string::npos) << out;
  EXPECT_NE(out.find("records sent: EGI "), std::string::npos) << out;
  EXPECT_NE(out.find("GPS start 45° 4' 4"), std::string::npos) << out;
  EXPECT_NE(out.find("EGI start 45° 4' 45.00'' N, 7° 40' 34.00'' E, 500 ft"), std::string::npos)
      << out;
}

}  // namespace

// navpanel as a process against peers that die and come back: the DF peer
// killed and restarted 100 times, the HM peer killed 20 times. The display
// stays up, takes the records again within a second of each return of the DF
// peer, and keeps its memory and its sockets flat.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "child_process.h"
#include "process_status.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kOffscreen{"QT_QPA_PLATFORM=offscreen"};
const std::string kRecord = "Msg recv... 0\n";
// Growth of the resident set a run may show without a leak: the allocator
// keeps some of what it got back, and the toolkit's worker threads come and
// go with their arenas. A leak of 40 kB a DF return would pass it.
constexpr long kResidentSlackKb = 4096;

class NavpanelSoak : public testing::Test {
 protected:
  void SetUp() override {
    df_ = start_df(0);
    hm_ = start_hm(0);
    navpanel_ = std::make_unique<ChildProcess>(dir_, "navpanel", NAVPANEL_EXE,
                                               std::vector<std::string>{}, kOffscreen);
    ASSERT_TRUE(navpanel_->wait_for_output(kRecord, 50, 15));
  }
  void TearDown() override {
    navpanel_.reset();
    df_.reset();
    hm_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::unique_ptr<ChildProcess> start_df(int run) {
    return std::make_unique<ChildProcess>(dir_, "df" + std::to_string(run), DF_PEER_EXE,
                                          std::vector<std::string>{"--rate", "100"});
  }
  std::unique_ptr<ChildProcess> start_hm(int run) {
    return std::make_unique<ChildProcess>(dir_, "hm" + std::to_string(run), HM_PEER_EXE);
  }
  int records_shown() const { return count_of(navpanel_->output(), kRecord); }

  // The display's figures at the start of the run and now.
  void expect_flat(long resident_before, int sockets_before, const char* run) {
    const long resident_after = resident_kb(navpanel_->pid());
    const int sockets_after = open_sockets(navpanel_->pid());
    std::printf("%s: navpanel VmRSS %ld kB -> %ld kB, sockets %d -> %d\n", run, resident_before,
                resident_after, sockets_before, sockets_after);
    EXPECT_LE(resident_after, resident_before + kResidentSlackKb);
    EXPECT_EQ(sockets_after, sockets_before);
  }

  std::string dir_ = scratch_directory();
  std::unique_ptr<ChildProcess> df_;
  std::unique_ptr<ChildProcess> hm_;
  std::unique_ptr<ChildProcess> navpanel_;
};

TEST_F(NavpanelSoak, ResumesWithinASecondOfEachOfAHundredReturnsOfTheDataFusionPeer) {
  const long resident = resident_kb(navpanel_->pid());
  const int sockets = open_sockets(navpanel_->pid());
  double slowest = 0;
  for (int run = 1; run <= 100; ++run) {
    df_->stop(SIGKILL);
    const int shown = records_shown();
    const auto back = Clock::now();
    df_ = start_df(run);
    ASSERT_TRUE(navpanel_->wait_for_output(kRecord, shown + 5, 1.0)) << "return " << run;
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - back).count());
    ASSERT_TRUE(navpanel_->running()) << "return " << run;
  }
  std::printf("100 DF returns survived, slowest resumption %.3f s\n", slowest);
  expect_flat(resident, sockets, "DF peer killed 100 times");
}

TEST_F(NavpanelSoak, StaysUpWhileTheHealthMonitorIsKilledTwentyTimes) {
  const long resident = resident_kb(navpanel_->pid());
  const int sockets = open_sockets(navpanel_->pid());
  const int shown_before = records_shown();
  // Half a second a run: the 5 s health poll meets the dead link twice.
  for (int run = 1; run <= 20; ++run) {
    hm_->stop(SIGKILL);
    hm_ = start_hm(run);
    const int shown = records_shown();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(navpanel_->running()) << "run " << run;
    EXPECT_GT(records_shown(), shown) << "the DF records go on, run " << run;
    // The display does not connect the health link again.
    EXPECT_EQ(count_of(hm_->output(), "client connected"), 0) << "run " << run;
  }
  // 100 records a second: ten seconds give a thousand, at least half arrive.
  EXPECT_GE(records_shown() - shown_before, 500);
  std::printf("20 HM kills survived, %d records shown meanwhile\n", records_shown() - shown_before);
  expect_flat(resident, sockets, "HM peer killed 20 times");
}

}  // namespace

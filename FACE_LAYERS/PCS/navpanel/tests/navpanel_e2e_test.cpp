// The navpanel program as a process against the real peers (df_peer,
// hm_peer) on the fixed ports, offscreen; and, since a process's window
// cannot be clicked here, a window in this process against the same peers
// for the kill request.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "child_process.h"
#include "left_screen.h"
#include "mainwindow.h"

namespace {

// Starts the display and its peers as child processes and judges them by what they print: a test
// waits for a line, then counts lines that must or must not be there. Peers are started, stopped
// and restarted in different orders to pin down the connection sequence, data fusion link first
// and health monitor second. The last test replaces the navpanel process with a window built in
// the test itself.
const std::vector<std::string> kOffscreen{"QT_QPA_PLATFORM=offscreen"};

class NavpanelProcess : public testing::Test {
 protected:
  // Peers are locals of the test bodies, so they are destroyed before this runs; navpanel goes
  // next, and the scratch directory they were started with is removed last.
  void TearDown() override {
    navpanel_.reset();
    std::filesystem::remove_all(dir_);
  }
  // The fixture keeps ownership. A second call would replace the process and leave the pointer
  // from the first one dangling.
  ChildProcess* start_navpanel() {
    navpanel_ = std::make_unique<ChildProcess>(dir_, "navpanel", NAVPANEL_EXE,
                                               std::vector<std::string>{}, kOffscreen);
    return navpanel_.get();
  }
  std::unique_ptr<ChildProcess> start_df(const std::string& name) {
    return std::make_unique<ChildProcess>(dir_, name, DF_PEER_EXE,
                                          std::vector<std::string>{"--rate", "100"});
  }
  std::unique_ptr<ChildProcess> start_hm() {
    return std::make_unique<ChildProcess>(dir_, "hm", HM_PEER_EXE);
  }

  std::string dir_ = scratch_directory();
  std::unique_ptr<ChildProcess> navpanel_;
};

TEST_F(NavpanelProcess, ConnectsOnlyAfterBothPeersListenThenShowsRecords) {
  ChildProcess* navpanel = start_navpanel();
  ASSERT_TRUE(navpanel->wait_for_errors("Errore nella connessione: Connection refused\n"));

  auto df = start_df("df");
  ASSERT_TRUE(df->wait_for_output("DF peer: client connected\n"));
  // Still waiting for the health monitor: no record is taken yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // At 100 records a second about 30 are due by now, so a display that did not wait would have
  // printed some.
  EXPECT_EQ(count_of(navpanel->output(), "Msg recv"), 0);

  auto hm = start_hm();
  ASSERT_TRUE(hm->wait_for_output("HM peer: client connected\n"));
  EXPECT_TRUE(navpanel->wait_for_output("Msg recv... 0\nEGI\n"));
  EXPECT_TRUE(navpanel->wait_for_output("Msg recv... 0\nGPS\n"));
  EXPECT_EQ(count_of(navpanel->output(), "Msg recv... "),
            count_of(navpanel->output(), "Msg recv... 0\n"));
}

TEST_F(NavpanelProcess, TriesTheHealthMonitorOnlyOnceTheDataFusionLinkIsUp) {
  ChildProcess* navpanel = start_navpanel();
  auto hm = start_hm();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(count_of(hm->output(), "client connected"), 0);

  auto df = start_df("df");
  EXPECT_TRUE(hm->wait_for_output("HM peer: client connected\n"));
  EXPECT_TRUE(navpanel->wait_for_output("Msg recv... 0\n"));
}

TEST_F(NavpanelProcess, ReconnectsAfterTheDataFusionPeerRestarts) {
  auto df = start_df("df");
  auto hm = start_hm();
  ChildProcess* navpanel = start_navpanel();
  ASSERT_TRUE(navpanel->wait_for_output("GPS\n", 5));

  df->stop();
  // The display is now trying to connect again, once a millisecond.
  ASSERT_TRUE(navpanel->wait_for_errors("ahhh"));
  const int refused_before = count_of(navpanel->errors(), "Errore nella connessione");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // A count that still grows after 100 ms shows repeated attempts, not one failed try.
  EXPECT_GT(count_of(navpanel->errors(), "Errore nella connessione"), refused_before);

  const int shown_before = count_of(navpanel->output(), "Msg recv... 0\n");
  auto restarted = start_df("df_restarted");
  ASSERT_TRUE(restarted->wait_for_output("DF peer: client connected\n"));
  // Counts run over the whole output since the start, so the records shown before the restart are
  // added to the 20 new ones asked for.
  EXPECT_TRUE(navpanel->wait_for_output("Msg recv... 0\n", shown_before + 20));
  EXPECT_EQ(count_of(navpanel->output(), "Msg recv... 4"), 0);
}

TEST_F(NavpanelProcess, GpsClickReachesTheHealthMonitorAndShowsGpsDead) {
  auto df = start_df("df");
  auto hm = start_hm();
  testing::internal::CaptureStderr();
  MainWindow window;
  // The capture keeps what the constructor prints to stderr out of the test log; the text is
  // dropped.
  testing::internal::GetCapturedStderr();
  window.show();
  auto* panel = window.findChild<PositionWidget*>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(hm->wait_for_output("HM peer: client connected\n"));

  QPushButton* gps = nullptr;
  // The 50 by 25 limit singles out the application button: the marker toggle is also 50 wide but
  // has no fixed height.
  for (QPushButton* button : panel->findChildren<QPushButton*>())
    if (button->text() == "GPS" && button->maximumSize() == QSize(50, 25)) gps = button;
  ASSERT_NE(gps, nullptr);
  QTest::mouseClick(gps, Qt::LeftButton);
  EXPECT_TRUE(hm->wait_for_output("HM peer: kill 03 00 (GPS)\n"));

  // The first report (all alive) and the one after the kill are waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  window.checkHM();
  // One call for each waiting report: the first still says that GPS is alive, so the checks below
  // need the second.
  window.checkHM();
  EXPECT_TRUE(panel->get_DF_APP());
  EXPECT_TRUE(panel->get_EGI_APP());
  EXPECT_FALSE(panel->get_GPS_APP());
}

}  // namespace

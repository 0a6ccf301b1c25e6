// The peers' serving loops against real loopback clients on test-chosen ports.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "link_servers.h"

namespace {

// Binding to port 0 lets the system pick an unused port, which getsockname then reads back. The
// socket is closed before returning, so that the server under test can bind the same number.
std::int32_t free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  socklen_t length = sizeof(a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  close(fd);
  return ntohs(a.sin_port);
}

// The server thread may not be listening yet, so this tries up to 5000 times with 1 ms pauses and
// returns -1 if no attempt succeeds. It captures stderr meanwhile, and gtest allows one such
// capture at a time, so it must not be called while another is active.
std::int32_t connect_when_listening(std::int32_t port) {
  std::int32_t fd = -1;
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 5000 && rc != FACE::NO_ERROR; ++i) {
    FACE::connect_CLIENT(fd, port, rc);
    if (rc != FACE::NO_ERROR) usleep(1000);
  }
  testing::internal::GetCapturedStderr();
  return rc == FACE::NO_ERROR ? fd : -1;
}

// Reads whole records until the server closes the link.
std::vector<std::uint32_t> types_until_closed(std::int32_t fd) {
  std::vector<std::uint32_t> types;
  testing::internal::CaptureStderr();  // the closing receive's "ahhh"
  for (;;) {
    FACE::DF2navpanel_message_s record{};
    FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
    FACE::recv_msg(fd, &record, rc);
    if (rc != FACE::NO_ERROR) break;
    types.push_back(record.type);
  }
  testing::internal::GetCapturedStderr();
  return types;
}

// A source of `count` records numbered 0, 1, ... in their type field.
peers::RecordSource numbered(std::uint32_t count) {
  // The count lives behind a shared pointer, so copies of the returned function continue one
  // sequence, and it outlives this call. The lambda can advance it without being mutable.
  auto next = std::make_shared<std::uint32_t>(0);
  return [=](FACE::DF2navpanel_message_s& record) {
    // False marks the end of the source and leaves the record untouched; with a count of 20 the
    // last type delivered is 19.
    if (*next == count) return false;
    record = FACE::DF2navpanel_message_s{};
    record.type = (*next)++;
    return true;
  };
}

TEST(ServeDf, SendsTheSourceAtTheRateThenCloses) {
  peers::DfServeOptions options;
  options.port = free_port();
  options.rate = 100;
  long sent = 0;
  // Capture starts before the thread so that its first message is included, and it is read only
  // after the join, when the last one has been printed.
  testing::internal::CaptureStdout();
  std::thread server([&] { sent = peers::serve_df(options, numbered(20)); });
  const std::int32_t client = connect_when_listening(options.port);
  ASSERT_GE(client, 0);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::uint32_t> types = types_until_closed(client);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // The join also makes it valid to read sent, which the server thread writes.
  server.join();
  const std::string printed = testing::internal::GetCapturedStdout();
  close(client);

  std::vector<std::uint32_t> expected(20);
  for (std::uint32_t i = 0; i < 20; ++i) expected[i] = i;
  EXPECT_EQ(types, expected);
  EXPECT_EQ(sent, 20);
  // Twenty records have 19 gaps of 10 ms, 190 ms in all. The bound is a little lower because the
  // clock starts only after the client has connected, when the first record may already be on its
  // way.
  EXPECT_GE(took.count(), 0.18);  // 19 periods of 10 ms at least
  EXPECT_EQ(printed, "DF peer: client connected\nDF peer: client left\n");
}

// Two clients are served in turn from one source. The first reads a single record and leaves, and
// the second must receive an unbroken run up to the last record.
TEST(ServeDf, NextClientGetsTheRestInOrder) {
  // So many that the first client's leaving makes a send fail.
  constexpr std::uint32_t kMoreThanTheBuffersHold = 100000;
  peers::DfServeOptions options;
  options.port = free_port();
  options.rate = 0;
  options.clients = 2;
  testing::internal::CaptureStdout();
  std::thread server([&] { peers::serve_df(options, numbered(kMoreThanTheBuffersHold)); });

  const std::int32_t first = connect_when_listening(options.port);
  ASSERT_GE(first, 0);
  FACE::DF2navpanel_message_s record{};
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::recv_msg(first, &record, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(record.type, 0u);
  close(first);

  const std::int32_t second = connect_when_listening(options.port);
  ASSERT_GE(second, 0);
  const std::vector<std::uint32_t> rest = types_until_closed(second);
  server.join();
  testing::internal::GetCapturedStdout();
  close(second);

  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.back(), kMoreThanTheBuffersHold - 1);
  // Only the steps between records are checked, not the first number: records already handed to
  // the first connection are gone with it, and how many varies from run to run.
  for (std::size_t i = 1; i < rest.size(); ++i) EXPECT_EQ(rest[i], rest[i - 1] + 1);
}

TEST(AcceptClient, TriesABusyPortAgainForAMoment) {
  const std::int32_t port = free_port();
  const int holder = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
  // Listening matters: on Linux a listening socket keeps the port busy even for a socket that sets
  // SO_REUSEADDR.
  ASSERT_EQ(listen(holder, 1), 0);

  testing::internal::CaptureStderr();  // the failed binds' messages
  std::int32_t held = -1;
  // The callback answers true from the start, so the call must return false on the busy port
  // instead of trying on.
  EXPECT_FALSE(peers::accept_client(port, held, [] { return true; })) << "gave up at once";
  bool accepted = false;
  std::int32_t server_end = -1;
  std::thread server([&] { accepted = peers::accept_client(port, server_end); });
  // The pause gives the thread time to meet the busy port. The client starts connecting only after
  // the holder is closed, so its connection cannot end up in the holder's queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  close(holder);
  std::int32_t client = -1;
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  // Written out here because connect_when_listening would start a second stderr capture while this
  // test's own is active.
  for (int i = 0; i < 2000 && rc != FACE::NO_ERROR; ++i) {
    FACE::connect_CLIENT(client, port, rc);
    if (rc != FACE::NO_ERROR) usleep(1000);
  }
  server.join();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_TRUE(accepted);
  close(client);
  if (accepted) close(server_end);
}

// True also when the other end has closed, since poll reports that as readable; a timeout or an
// error gives false.
bool readable_within(std::int32_t fd, int milliseconds) {
  pollfd waiting{fd, POLLIN, 0};
  return poll(&waiting, 1, milliseconds) == 1;
}

FACE::HM_APP_s read_report(std::int32_t fd) {
  // Starting from -1 keeps a report that never arrived from looking like one of zeros, which mean
  // healthy.
  FACE::HM_APP_s report{-1, -1, -1};
  EXPECT_TRUE(readable_within(fd, 2000));
  // A report is three 16-bit numbers, 6 bytes, and MSG_WAITALL keeps a split delivery from
  // returning only part of it.
  EXPECT_EQ(recv(fd, &report, sizeof(report), MSG_WAITALL), 6);
  return report;
}

TEST(ServeHm, ReportsHealthAndHonoursKillRequests) {
  peers::HmServeOptions options;
  options.port = free_port();
  peers::HealthState health;
  testing::internal::CaptureStdout();
  std::thread server([&] { peers::serve_hm(options, health); });
  const std::int32_t client = connect_when_listening(options.port);
  ASSERT_GE(client, 0);

  FACE::HM_APP_s report = read_report(client);
  // The OR is zero only if all three statuses are zero. This first report comes without the client
  // asking for it.
  EXPECT_EQ(report.df_status | report.egi_status | report.gps_status, 0);

  // A kill request is a 16-bit application number with the low byte first, so 3, 0 means
  // application 3, the GPS.
  const unsigned char kill_gps[2] = {3, 0};
  ASSERT_EQ(send(client, kill_gps, 2, 0), 2);
  report = read_report(client);
  EXPECT_EQ(report.df_status, 0);
  EXPECT_EQ(report.egi_status, 0);
  EXPECT_NE(report.gps_status, 0);

  // An unknown application changes nothing, so nothing new is reported.
  const unsigned char kill_unknown[2] = {9, 0};
  ASSERT_EQ(send(client, kill_unknown, 2, 0), 2);
  EXPECT_FALSE(readable_within(client, 100));

  // Closing the client ends serve_hm, so it must come before the join, which would otherwise wait
  // for a server still serving.
  close(client);
  testing::internal::CaptureStderr();
  server.join();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "HM peer: client connected\n"
            "HM peer: kill 03 00 (GPS)\n"
            "HM peer: kill 09 00 (unknown application)\n"
            "HM peer: client left\n");
}

// Numbers 1, 2 and 3 set the DF, EGI and GPS status in that order; 0, 4 and -1 lie just outside,
// return false and change nothing. A new state per row keeps one kill from showing in the next.
TEST(HealthState, KillMarksOnlyThatApplication) {
  const struct {
    std::int16_t app;
    bool known;
    FACE::HM_APP_s after;
  } cases[] = {{1, true, {1, 0, 0}},  {2, true, {0, 1, 0}},  {3, true, {0, 0, 1}},
               {0, false, {0, 0, 0}}, {4, false, {0, 0, 0}}, {-1, false, {0, 0, 0}}};
  for (const auto& c : cases) {
    peers::HealthState health;
    EXPECT_EQ(health.kill(c.app), c.known) << c.app;
    const FACE::HM_APP_s report = health.report();
    EXPECT_EQ(report.df_status, c.after.df_status) << c.app;
    EXPECT_EQ(report.egi_status, c.after.egi_status) << c.app;
    EXPECT_EQ(report.gps_status, c.after.gps_status) << c.app;
  }
}

// Running and killed are separate facts, and a sensor is alive only if it runs and was not killed.
// That is why set_running(true) brings back the stopped EGI but not the killed GPS.
TEST(HealthState, ASensorIsAliveWhileItRunsAndUntilKilled) {
  peers::HealthState health;
  const FACE::HM_APP_s all_alive = health.report();
  EXPECT_EQ(all_alive.df_status, 0);
  EXPECT_EQ(all_alive.egi_status, 0);
  EXPECT_EQ(all_alive.gps_status, 0);

  health.kill(FACE::HM_APP_GPS);
  EXPECT_FALSE(health.alive(FACE::HM_APP_GPS));
  EXPECT_TRUE(health.alive(FACE::HM_APP_EGI));
  health.kill(FACE::HM_APP_DF);
  health.kill(7);  // no such application: nothing changes
  health.set_running(FACE::HM_APP_GPS, false);
  const FACE::HM_APP_s after = health.report();
  EXPECT_NE(after.df_status, 0);
  EXPECT_EQ(after.egi_status, 0);
  EXPECT_NE(after.gps_status, 0);
  EXPECT_FALSE(health.killed(FACE::HM_APP_EGI));

  // A stopped sensor is alive again once it runs; a killed one is not.
  health.set_running(FACE::HM_APP_EGI, false);
  EXPECT_FALSE(health.alive(FACE::HM_APP_EGI));
  health.set_running(FACE::HM_APP_EGI, true);
  health.set_running(FACE::HM_APP_GPS, true);
  EXPECT_TRUE(health.alive(FACE::HM_APP_EGI));
  EXPECT_FALSE(health.alive(FACE::HM_APP_GPS));
}

bool same(const std::optional<FACE::HM_APP_s>& report, FACE::HM_APP_s expected) {
  // The test for an empty optional comes first and stops the chain, so a report that is not due
  // compares as different and is never dereferenced.
  return report && report->df_status == expected.df_status &&
         report->egi_status == expected.egi_status && report->gps_status == expected.gps_status;
}

TEST(HealthReports, TheFirstReportWaitsForTheSensorsOrTheGrace) {
  using namespace std::chrono_literals;
  const auto connected = peers::Clock::now();
  // The three settings are the grace for the first report, the shortest time between reports and
  // the repeat period. The object is const here: due() only answers, and a report counts as sent
  // only through sent().
  const peers::HealthReports reports(connected, {1s, 5s, {}});
  const FACE::HM_APP_s starting{0, 1, 1};
  EXPECT_FALSE(reports.due(connected + 100ms, starting));
  EXPECT_TRUE(same(reports.due(connected + 100ms, {0, 0, 0}), {0, 0, 0}));
  // The grace ends at exactly 1 s, and the report then goes out although two sensors are still
  // down.
  EXPECT_TRUE(same(reports.due(connected + 1s, starting), starting));
  // Without a grace the first report goes out on connection, whatever it says.
  EXPECT_TRUE(same(peers::HealthReports(connected, {}).due(connected, starting), starting));
}

TEST(HealthReports, ChangesGoOutAtMostOncePerPollPeriodWithTheLatestHealth) {
  using namespace std::chrono_literals;
  const auto connected = peers::Clock::now();
  peers::HealthReports reports(connected, {1s, 5s, {}});
  reports.sent(connected, {0, 0, 0});
  EXPECT_FALSE(reports.due(connected + 4s, {0, 0, 0})) << "nothing changed";
  EXPECT_FALSE(reports.due(connected + 4s, {0, 1, 0})) << "too soon after the last";
  // The 5 s count from the last report sent. The change to {0, 1, 0} seen at 4 s was held back,
  // and what goes out is the health at 5 s.
  EXPECT_TRUE(same(reports.due(connected + 5s, {0, 1, 1}), {0, 1, 1}));
  reports.sent(connected + 5s, {0, 1, 1});
  // Without a repeat period an unchanged report is not due again, however long the wait.
  EXPECT_FALSE(reports.due(connected + 20s, {0, 1, 1}));
}

TEST(HealthReports, AnUnchangedReportRepeatsAfterItsPeriod) {
  using namespace std::chrono_literals;
  const auto connected = peers::Clock::now();
  peers::HealthReports reports(connected, {{}, {}, 2s});
  reports.sent(connected, {0, 0, 0});
  EXPECT_FALSE(reports.due(connected + 1s, {0, 0, 0}));
  EXPECT_TRUE(same(reports.due(connected + 1s, {0, 0, 1}), {0, 0, 1})) << "a change goes at once";
  // The change at 1 s was never passed to sent(), so the last report is still the one at
  // connection, and its repeat falls due exactly 2 s later.
  EXPECT_TRUE(same(reports.due(connected + 2s, {0, 0, 0}), {0, 0, 0}));
}

}  // namespace

#include "frame_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using frames::FeedClock;
using frames::Health;
using frames::HealthReports;
using frames::RecordSchedule;

struct Sensors {
  bool egi;
  bool gps;
  bool fusion;
};

// Offers a new frame every `frame_every` for `span` and lists what goes out.
std::vector<FACE::DF_RECORD_TYPE> run(Sensors alive, FeedClock::duration frame_every,
                                      FeedClock::duration span, bool frames_arrive = true) {
  RecordSchedule schedule;
  std::vector<FACE::DF_RECORD_TYPE> sent;
  const auto start = FeedClock::time_point{} + 1h;
  for (auto t = start; t < start + span; t += frame_every) {
    if (auto due = schedule.next(t, alive.egi, alive.gps, alive.fusion, frames_arrive)) {
      sent.push_back(*due);
    }
  }
  return sent;
}

constexpr auto E = FACE::DF_RECORD_EGI;
constexpr auto G = FACE::DF_RECORD_GPS;
constexpr auto F = FACE::DF_RECORD_FUSED;
constexpr auto N = FACE::DF_RECORD_NONE;

TEST(RecordSchedule, CyclesThroughWhatTheLiveSensorsGive) {
  struct Case {
    const char* what;
    Sensors alive;
    std::vector<FACE::DF_RECORD_TYPE> expected;
  };
  const Case cases[] = {
      {"both sensors and fusion", {true, true, true}, {E, G, F, E, G, F}},
      {"fusion killed", {true, true, false}, {E, G, E, G, E, G}},
      {"GPS only", {false, true, true}, {G, G, G, G, G, G}},
      {"EGI only", {true, false, true}, {E, E, E, E, E, E}},
  };
  for (const auto& c : cases) {
    // A frame every 15 ms for 90 ms: one record per frame.
    EXPECT_EQ(run(c.alive, 15ms, 90ms), c.expected) << c.what;
  }
}

TEST(RecordSchedule, NeverSendsFasterThanTheDisplayTakesRecords) {
  // Frames every 2 ms for one second: at most one record per 10 ms.
  const auto sent = run({true, true, true}, 2ms, 1s);
  EXPECT_EQ(sent.size(), 100u);
}

TEST(RecordSchedule, WaitsForNewFrames) {
  EXPECT_TRUE(run({true, true, true}, 15ms, 1s, false).empty());
}

TEST(RecordSchedule, KeepsTheDisplayTickingWithNoSensorAlive) {
  const auto sent = run({false, false, true}, 5ms, 1s);
  EXPECT_EQ(sent, std::vector<FACE::DF_RECORD_TYPE>(10, N));
}

TEST(Health, SensorsAreAliveWhileTheirFramesKeepComing) {
  Health health;
  const auto now = FeedClock::now();
  EXPECT_TRUE(health.sensor_alive(FACE::HM_APP_EGI, now - 100ms, now));
  EXPECT_FALSE(health.sensor_alive(FACE::HM_APP_EGI, now - Health::kFrameTimeout, now));
  EXPECT_FALSE(health.sensor_alive(FACE::HM_APP_GPS, std::nullopt, now));
}

TEST(Health, AKilledApplicationIsReportedDead) {
  Health health;
  const auto now = FeedClock::now();
  const FACE::HM_APP_s all_alive = health.report(true, true);
  EXPECT_EQ(all_alive.df_status, 0);
  EXPECT_EQ(all_alive.egi_status, 0);
  EXPECT_EQ(all_alive.gps_status, 0);

  health.kill(FACE::HM_APP_GPS);
  EXPECT_FALSE(health.sensor_alive(FACE::HM_APP_GPS, now, now));
  EXPECT_TRUE(health.sensor_alive(FACE::HM_APP_EGI, now, now));
  health.kill(FACE::HM_APP_DF);
  health.kill(7);  // no such application: nothing changes
  const FACE::HM_APP_s after = health.report(true, false);
  EXPECT_NE(after.df_status, 0);
  EXPECT_EQ(after.egi_status, 0);
  EXPECT_NE(after.gps_status, 0);
  EXPECT_FALSE(health.killed(FACE::HM_APP_EGI));
}

bool same(const std::optional<FACE::HM_APP_s>& report, FACE::HM_APP_s expected) {
  return report && report->df_status == expected.df_status &&
         report->egi_status == expected.egi_status && report->gps_status == expected.gps_status;
}

TEST(HealthReports, TheFirstReportWaitsForTheSensorsOrTheGrace) {
  const auto connected = FeedClock::now();
  const HealthReports reports(connected, 5s);
  const FACE::HM_APP_s starting{0, 1, 1};
  EXPECT_FALSE(reports.due(connected + 100ms, starting));
  EXPECT_TRUE(same(reports.due(connected + 100ms, {0, 0, 0}), {0, 0, 0}));
  EXPECT_TRUE(same(reports.due(connected + HealthReports::kStartGrace, starting), starting));
}

TEST(HealthReports, ChangesGoOutAtMostOncePerPollPeriodWithTheLatestHealth) {
  const auto connected = FeedClock::now();
  HealthReports reports(connected, 5s);
  reports.sent(connected, {0, 0, 0});
  EXPECT_FALSE(reports.due(connected + 4s, {0, 0, 0})) << "nothing changed";
  EXPECT_FALSE(reports.due(connected + 4s, {0, 1, 0})) << "too soon after the last";
  EXPECT_TRUE(same(reports.due(connected + 5s, {0, 1, 1}), {0, 1, 1}));
  reports.sent(connected + 5s, {0, 1, 1});
  EXPECT_FALSE(reports.due(connected + 20s, {0, 1, 1}));
}

}  // namespace

/*
 * Checks which kind of record a RecordSchedule sends, and when, given the sensors alive, the
 * fusion flag and whether new frames arrive. The helper run() offers frames at a fixed spacing and
 * collects the records that come due. Times are computed and passed in, so nothing sleeps and the
 * schedule tests give the same result on each run. The last test checks separately how old the
 * latest frame may be.
 */
#include "frame_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using frames::FeedClock;
using frames::RecordSchedule;

// Fusion is a permission and not a third sensor: it changes the outcome only when both egi and gps
// are alive.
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
  // The end is excluded, so 90 ms at 15 ms spacing gives six offers, at 0, 15, 30, 45, 60 and 75
  // ms.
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

TEST(RecordSchedule, OneSteadySolutionFromWhatTheSensorsDeliver) {
  struct Case {
    const char* what;
    Sensors alive;
    FACE::DF_RECORD_TYPE expected;
  };
  const Case cases[] = {
      {"both sensors and fusion", {true, true, true}, F},
      {"fusion killed", {true, true, false}, E},
      {"GPS only", {false, true, true}, G},
      {"EGI only", {true, false, true}, E},
      {"EGI only, fusion killed", {true, false, false}, E},
  };
  for (const auto& c : cases) {
    // A frame every 15 ms for 90 ms: one record per frame, all of one kind.
    EXPECT_EQ(run(c.alive, 15ms, 90ms), std::vector<FACE::DF_RECORD_TYPE>(6, c.expected)) << c.what;
  }
}

// The operator switches the sensors off and on: the records follow at once.
TEST(RecordSchedule, FollowsTheSensorsAsTheyAreSwitched) {
  struct Phase {
    Sensors alive;
    FACE::DF_RECORD_TYPE expected;
  };
  const Phase phases[] = {{{true, true, true}, F},
                          {{true, false, true}, E},
                          {{false, false, true}, N},
                          {{false, true, true}, G},
                          {{true, true, true}, F}};
  // One schedule and one running time serve all phases, so what it remembers from one phase meets
  // the switch to the next. A single leftover record of the old kind would fail the comparison.
  RecordSchedule schedule;
  auto t = FeedClock::time_point{} + 1h;
  for (const auto& phase : phases) {
    std::vector<FACE::DF_RECORD_TYPE> sent;
    for (const auto end = t + 300ms; t < end; t += 15ms) {
      if (auto due = schedule.next(t, phase.alive.egi, phase.alive.gps, phase.alive.fusion, true))
        sent.push_back(*due);
    }
    // The expected list takes its length from what was sent, so an empty result would otherwise
    // pass.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent, std::vector<FACE::DF_RECORD_TYPE>(sent.size(), phase.expected))
        << "egi " << phase.alive.egi << " gps " << phase.alive.gps;
  }
}

TEST(RecordSchedule, NeverSendsFasterThanTheDisplayTakesRecords) {
  // Frames every 2 ms for one second: at most one record per 10 ms.
  const auto sent = run({true, true, true}, 2ms, 1s);
  // 500 frames are offered and every fifth one yields a record.
  EXPECT_EQ(sent.size(), 100u);
}

TEST(RecordSchedule, WaitsForNewFrames) {
  // Sensors that are alive are not enough: without new frames none of the 67 calls may return a
  // record.
  EXPECT_TRUE(run({true, true, true}, 15ms, 1s, false).empty());
}

TEST(RecordSchedule, KeepsTheDisplayTickingWithNoSensorAlive) {
  const auto sent = run({false, false, true}, 5ms, 1s);
  // With no sensor alive the pace falls to one empty record per 100 ms, ten in a second, although
  // 200 frames were offered.
  EXPECT_EQ(sent, std::vector<FACE::DF_RECORD_TYPE>(10, N));
}

TEST(FramesComing, WhileTheLatestIsRecentEnough) {
  const auto now = FeedClock::now();
  EXPECT_TRUE(frames::frames_coming(now - 100ms, now));
  // The limit itself is excluded: a frame exactly kFrameTimeout old no longer counts, and neither
  // does a frame that never came.
  EXPECT_FALSE(frames::frames_coming(now - frames::kFrameTimeout, now));
  EXPECT_FALSE(frames::frames_coming(std::nullopt, now));
}

}  // namespace

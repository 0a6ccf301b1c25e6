// When the data-fusion peer sends which record, and what the health monitor
// reports.
//
// Records follow the frames: one goes out when a new frame has arrived, at
// most one per 10 ms (the display takes one per 10 ms tick), and it is the
// one solution the live sensors give: fused while both deliver (and the
// fusion is alive), EGI or GPS while only that one does, so that the display
// stays steady. With no sensor alive a "no solution" record goes out every
// 100 ms, so that the display, whose receive blocks, keeps showing the
// applications' health.
//
// The display reads one health report per 5 s poll and queues the rest, so
// reports go out at most once per poll period, each with the health of that
// moment; the first waits until the sensors' frames have come in (or a short
// grace has passed), so that it does not report sensors still starting up.
#ifndef FRAME_FEED_H
#define FRAME_FEED_H

#include <chrono>
#include <optional>

#include "DF_utils.h"

namespace frames {

using FeedClock = std::chrono::steady_clock;

class RecordSchedule {
 public:
  static constexpr std::chrono::milliseconds kMinSpacing{10};
  static constexpr std::chrono::milliseconds kIdleSpacing{100};

  // The record due at `now`, if any. new_frame: a frame has arrived since
  // the last record. The schedule counts a returned record as sent.
  std::optional<FACE::DF_RECORD_TYPE> next(FeedClock::time_point now, bool egi_alive,
                                           bool gps_alive, bool fusion_alive, bool new_frame);

 private:
  std::optional<FeedClock::time_point> last_sent_;
};

// A sensor runs while its frames keep coming.
constexpr std::chrono::milliseconds kFrameTimeout{500};
bool frames_coming(std::optional<FeedClock::time_point> last_frame, FeedClock::time_point now);

// How long the first health report waits for the sensors' frames.
constexpr std::chrono::milliseconds kHealthStartGrace{1000};

}  // namespace frames

#endif

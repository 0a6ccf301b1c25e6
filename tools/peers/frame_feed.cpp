#include "frame_feed.h"

namespace frames {

std::optional<FACE::DF_RECORD_TYPE> RecordSchedule::next(FeedClock::time_point now,
                                                         bool egi_alive, bool gps_alive,
                                                         bool fusion_alive, bool new_frame) {
  const auto since_last = last_sent_ ? now - *last_sent_ : FeedClock::duration::max();
  if (since_last < kMinSpacing) return std::nullopt;

  std::optional<FACE::DF_RECORD_TYPE> due;
  if (!egi_alive && !gps_alive) {
    if (since_last >= kIdleSpacing) due = FACE::DF_RECORD_NONE;
  } else if (new_frame) {
    constexpr FACE::DF_RECORD_TYPE order[] = {FACE::DF_RECORD_EGI, FACE::DF_RECORD_GPS,
                                              FACE::DF_RECORD_FUSED};
    const bool available[] = {egi_alive, gps_alive, egi_alive && gps_alive && fusion_alive};
    for (int step = 0; step < 3 && !due; ++step) {
      const int candidate = (rotation_ + step) % 3;
      if (available[candidate]) {
        due = order[candidate];
        rotation_ = (candidate + 1) % 3;
      }
    }
  }
  if (due) last_sent_ = now;
  return due;
}

bool frames_coming(std::optional<FeedClock::time_point> last_frame,
                   FeedClock::time_point now) {
  return last_frame && now - *last_frame < kFrameTimeout;
}

}  // namespace frames

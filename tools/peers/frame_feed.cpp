#include "frame_feed.h"

namespace frames {

namespace {

// The solution of the sensors that deliver; a killed fusion leaves the
// inertial one.
FACE::DF_RECORD_TYPE solution(bool egi_alive, bool gps_alive, bool fusion_alive) {
  if (egi_alive && gps_alive) return fusion_alive ? FACE::DF_RECORD_FUSED : FACE::DF_RECORD_EGI;
  return egi_alive ? FACE::DF_RECORD_EGI : FACE::DF_RECORD_GPS;
}

}  // namespace

std::optional<FACE::DF_RECORD_TYPE> RecordSchedule::next(FeedClock::time_point now, bool egi_alive,
                                                         bool gps_alive, bool fusion_alive,
                                                         bool new_frame) {
  const auto since_last = last_sent_ ? now - *last_sent_ : FeedClock::duration::max();
  if (since_last < kMinSpacing) return std::nullopt;

  std::optional<FACE::DF_RECORD_TYPE> due;
  if (!egi_alive && !gps_alive) {
    if (since_last >= kIdleSpacing) due = FACE::DF_RECORD_NONE;
  } else if (new_frame) {
    due = solution(egi_alive, gps_alive, fusion_alive);
  }
  if (due) last_sent_ = now;
  return due;
}

bool frames_coming(std::optional<FeedClock::time_point> last_frame, FeedClock::time_point now) {
  return last_frame && now - *last_frame < kFrameTimeout;
}

}  // namespace frames

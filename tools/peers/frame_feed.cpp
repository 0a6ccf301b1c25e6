#include "frame_feed.h"

#include <cstring>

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

void Health::kill(std::int16_t app) {
  if (app == FACE::HM_APP_DF) df_killed_ = true;
  if (app == FACE::HM_APP_EGI) egi_killed_ = true;
  if (app == FACE::HM_APP_GPS) gps_killed_ = true;
}

bool Health::killed(std::int16_t app) const {
  return (app == FACE::HM_APP_DF && df_killed_) || (app == FACE::HM_APP_EGI && egi_killed_) ||
         (app == FACE::HM_APP_GPS && gps_killed_);
}

bool Health::sensor_alive(std::int16_t app, std::optional<FeedClock::time_point> last_frame,
                          FeedClock::time_point now) const {
  return !killed(app) && last_frame && now - *last_frame < kFrameTimeout;
}

FACE::HM_APP_s Health::report(bool egi_alive, bool gps_alive) const {
  const auto status = [](bool alive) -> std::int16_t { return alive ? 0 : 1; };
  return {status(!df_killed_), status(egi_alive), status(gps_alive)};
}

HealthReports::HealthReports(FeedClock::time_point connected, FeedClock::duration min_interval)
    : connected_(connected), min_interval_(min_interval) {}

std::optional<FACE::HM_APP_s> HealthReports::due(FeedClock::time_point now,
                                                 const FACE::HM_APP_s& current) const {
  if (!last_) {
    const bool sensors_up = current.egi_status == 0 && current.gps_status == 0;
    if (sensors_up || now - connected_ >= kStartGrace) return current;
    return std::nullopt;
  }
  const bool changed = std::memcmp(&*last_, &current, sizeof current) != 0;
  if (changed && now - last_at_ >= min_interval_) return current;
  return std::nullopt;
}

void HealthReports::sent(FeedClock::time_point now, const FACE::HM_APP_s& report) {
  last_ = report;
  last_at_ = now;
}

}  // namespace frames

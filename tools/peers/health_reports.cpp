#include "health_reports.h"

#include <cstring>

namespace peers {

bool HealthState::kill(std::int16_t app) {
  if (!known(app)) return false;
  killed_[app] = true;
  return true;
}

bool HealthState::killed(std::int16_t app) const {
  return known(app) && killed_[app];
}

void HealthState::set_running(std::int16_t app, bool running) {
  if (app == FACE::HM_APP_EGI || app == FACE::HM_APP_GPS) stopped_[app] = !running;
}

bool HealthState::alive(std::int16_t app) const {
  return known(app) && !killed_[app] && !stopped_[app];
}

FACE::HM_APP_s HealthState::report() const {
  const auto status = [this](std::int16_t app) -> std::int16_t { return alive(app) ? 0 : 1; };
  return {status(FACE::HM_APP_DF), status(FACE::HM_APP_EGI), status(FACE::HM_APP_GPS)};
}

HealthReports::HealthReports(Clock::time_point connected, ReportPacing pacing)
    : connected_(connected), pacing_(pacing) {}

std::optional<FACE::HM_APP_s> HealthReports::due(Clock::time_point now,
                                                 const FACE::HM_APP_s& current) const {
  if (!last_) {
    const bool sensors_up = current.egi_status == 0 && current.gps_status == 0;
    if (sensors_up || now - connected_ >= pacing_.start_grace) return current;
    return std::nullopt;
  }
  const bool changed = std::memcmp(&*last_, &current, sizeof current) != 0;
  if (changed && now - last_at_ >= pacing_.min_interval) return current;
  const bool repeats = pacing_.repeat > Clock::duration::zero();
  if (repeats && now - last_at_ >= pacing_.repeat) return current;
  return std::nullopt;
}

void HealthReports::sent(Clock::time_point now, const FACE::HM_APP_s& report) {
  last_ = report;
  last_at_ = now;
}

}  // namespace peers

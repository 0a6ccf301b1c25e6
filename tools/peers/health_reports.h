// What the health monitor reports on the HM link, and when.
#ifndef HEALTH_REPORTS_H
#define HEALTH_REPORTS_H

#include <chrono>
#include <cstdint>
#include <optional>

#include "DF_utils.h"

namespace peers {

using Clock = std::chrono::steady_clock;

// The health of the DF, EGI and GPS applications (FACE::HM_APP_DF, _EGI,
// _GPS): each is alive until killed, and a sensor also only while it runs,
// as whatever feeds it shows. Sensors run until told otherwise.
class HealthState {
 public:
  // Marks the application not alive for good; false for any other number,
  // which changes nothing.
  bool kill(std::int16_t app);
  bool killed(std::int16_t app) const;
  // Ignored for anything but a sensor.
  void set_running(std::int16_t app, bool running);
  bool alive(std::int16_t app) const;
  FACE::HM_APP_s report() const;

  static bool known(std::int16_t app) { return app >= FACE::HM_APP_DF && app <= FACE::HM_APP_GPS; }

 private:
  bool killed_[FACE::HM_APP_GPS + 1] = {};
  bool stopped_[FACE::HM_APP_GPS + 1] = {};
};

struct ReportPacing {
  // Longest wait on a new connection for both sensors to be alive before
  // the first report goes out; 0 sends it at once.
  Clock::duration start_grace{};
  // Least time between a report and the next one that tells a change.
  Clock::duration min_interval{};
  // Time after which an unchanged report is sent again; 0 never.
  Clock::duration repeat{};
};

// The reports of one connection: each carries the health of its moment.
class HealthReports {
 public:
  HealthReports(Clock::time_point connected, ReportPacing pacing);

  // The report to send now, if one is due given the current health.
  std::optional<FACE::HM_APP_s> due(Clock::time_point now, const FACE::HM_APP_s& current) const;
  void sent(Clock::time_point now, const FACE::HM_APP_s& report);

 private:
  Clock::time_point connected_;
  ReportPacing pacing_;
  std::optional<FACE::HM_APP_s> last_;
  Clock::time_point last_at_{};
};

}  // namespace peers

#endif
